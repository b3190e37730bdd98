#pragma once
// The printed participation form of an accident (three pages) or an occurrence (one page): the
// recorded facts in framed sections, a squared sketch area, the vehicle outlines on which the
// damage is marked by hand, and the signature lines. Built on the printer object, no widgets;
// the place of issue is asked through the message service and kept per user.
#include "core/Result.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <optional>

class DbConnection;
class cPrinter;

namespace ParticipacaoAcidente {

inline const QString Titulo = QStringLiteral("Participação do Acidente");
// Where the place of issue is kept: the panel's section of the user's settings.
inline const QString Seccao = QStringLiteral("frmTabViaturas_Acidentes");
inline const QString ChaveLocal = QStringLiteral("LocalEmissao");
// The installation setting of the occurrence form's first signatory.
inline const QString ChaveSignatario = QStringLiteral("ParticipacaoOcorrenciaSignatario");
inline const QString SignatarioOmissao = QStringLiteral("O Chefe de Divisão");
inline const QString PerguntaLocal = QStringLiteral("Indique o Local de Emissão");

struct Dados {
    QString tipo, viatura, data, hora;
    QString zona, descricao, danos, terceirosIdentificacao, terceirosDanos, danosCorporais, testemunha, outrasIndicacoes;
    bool comViatura = false;
    QString marca, modelo, matricula, tipoServico;
    QString condutor, categoria, cartaNumero, cartaLocalidade, cartaValidade, cartaEmitidaEm; // the validity "yyyy-mm-dd"
};
// The accident `numRegisto` with its vehicle's and driver's descriptions ("" where a lookup finds
// nothing); nullopt when the accident is gone.
Result<std::optional<Dados>> le(DbConnection &cn, qint64 numRegisto);

// The vehicle outlines (a car and a lorry, five views each), drawn from the build's picture.
QImage contornos();

// The label in Times New Roman 10 bold at the column on the line, the value underlined at the
// column + 30; the font left at 10 bold; the line + the step.
qint16 ImprimeCampo(cPrinter &prt, qint16 linha, qint16 coluna, const QString &rotulo, const QString &valor, qint16 passo);

// "Porto, Segunda Feira, 7 de Março de 2011": the place, today's weekday, day, month and year.
QString linhaLocalData(const QString &local, const QDate &hoje);

// Draws the form on the started document: the header, then the layout of `d`'s kind (nothing
// more for no accident, no vehicle or another kind); asks the place of issue where the date line
// goes and keeps the answer.
void desenha(cPrinter &prt, const std::optional<Dados> &d);

} // namespace ParticipacaoAcidente
