#pragma once
// A receipt printer on a serial port. It knows no printer's commands: its owner sets every
// sequence (each character one byte, often built with StrToChar); the class adds only the
// line ends and the code page 860 form of the Portuguese letters. Each operation opens the
// port, writes one text and closes it; the failure of a step comes back, nothing is shown.
#include "print/PortaSerie.h"

class CImpressoraTalao {
public:
    void ctrlInterface(Impressao::PortaSerie *porta) { m_porta = porta; }
    Status SetPortaComm(qint16 intPorta, const QString &strSetting);

    // Tipo 1 small, 2 medium, any other large; Cor 0 the first colour, any other the second;
    // ComSalto ends the line with CR LF, otherwise CR.
    Status ImprimeLinha(const QString &strLinha, bool ComSalto, qint32 Tipo, qint32 Cor);
    Status CortaPapel();
    Status Reset();
    // A count outside 0 to 255 writes nothing.
    Status FeedLinhas(qint16 intLinhas);
    Status AbreCaixa();
    Status SetInternationalCHR(const QByteArray &strConfig);

    // The bytes of "27,112,0" split at `ChrSep`: each piece read as a number (&H hex, &O octal),
    // rounded half to even; a value outside 0 to 255 is an error.
    static Result<QByteArray> StrToChar(const QString &StrToStriP, const QString &ChrSep);
    // The text as the printer reads it: the 36 Portuguese letters in code page 860, every other
    // character as its Latin-1 byte ("?" where it has none).
    static QByteArray ConverteAcentos(const QString &texto);

    QByteArray chrCOR0, chrCOR1, chrSMALL_ON, chrMEDIUM_ON, chrMEDIUM_OFF, chrLARGE_ON, chrLARGE_OFF, chrCORTE,
        chrRESET, chrFEEDnLINES, chrABRIRCAIXA;

private:
    Status envia(const QByteArray &bytes);
    Impressao::PortaSerie *m_porta = nullptr;
};
