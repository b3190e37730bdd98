#pragma once
// A two-line customer display on a serial port. Its owner sets every sequence and the line
// length; the class aligns a text within the line. Each operation opens the port, writes one
// text and closes it; a failure comes back to the caller and the rest of the operation is not done.
#include "print/PortaSerie.h"

class cDisplay {
public:
    void ctrlInterface(Impressao::PortaSerie *porta) { m_porta = porta; }
    Status SetPortaComm(qint16 intPorta, const QString &strSetting);
    Status CLSDisplay();
    Status InitDisplay();
    // Align 0 as it is, 1 right, any other centred; intLinha 1 the first line, any other the second.
    Status Linha(const QString &strToPrint, qint32 Align, qint16 intLinha);
    Status SendCommand(const QByteArray &strCommand);

    void ConfigCLSChar(const QByteArray &strChar) { m_cls = strChar; }
    void ConfigInitDisplayChar(const QByteArray &strChar) { m_init = strChar; }
    void ConfigLinha1IniChar(const QByteArray &strChar) { m_l1Ini = strChar; }
    void ConfigLinha2IniChar(const QByteArray &strChar) { m_l2Ini = strChar; }
    void ConfigLinha1FimChar(const QByteArray &strChar) { m_l1Fim = strChar; }
    void ConfigLinha2FimChar(const QByteArray &strChar) { m_l2Fim = strChar; }
    void ConfigSetComprimentoLinha(qint16 intChars) { m_comprimento = intChars; }

    // The text as Linha sends it between the line's sequences.
    QString alinhado(const QString &texto, qint32 Align) const;

private:
    Status envia(const QByteArray &bytes);
    Impressao::PortaSerie *m_porta = nullptr;
    QByteArray m_cls, m_init, m_l1Ini, m_l2Ini, m_l1Fim, m_l2Fim;
    qint16 m_comprimento = 0;
};
