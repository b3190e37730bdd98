#include "stock/frmImpMapaStock.h"

#include "common/dialogs/CampoCodigo.h"
#include "common/Janelas.h"
#include "common/controls/Edatas.h"
#include "common/lookups/PesquisaTabelas.h"
#include "core/Messages.h"
#include "db/Connection.h"
#include "print/cPrinter.h"
#include "reports/Relatorio.h"
#include "stock/data/ExtractoPecas.h"
#include "ui/Dialogo.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

QString frmImpMapaStock::nome(Mapa mapa)
{
    switch (mapa) {
    case Mapa::Inventario: return QStringLiteral("frmImpInventario");
    case Mapa::Extracto: return QStringLiteral("frmImpExtracto");
    case Mapa::PontoEncomenda: break;
    }
    return QStringLiteral("frmImpPontoEncomenda");
}

frmImpMapaStock::frmImpMapaStock(Mapa mapa, QWidget *parent) : QWidget(parent), m_mapa(mapa), m_janela(this, nome(mapa))
{
    const bool inventario = mapa == Mapa::Inventario;
    const bool extracto = mapa == Mapa::Extracto;
    setWindowTitle(inventario ? QStringLiteral("Mapa de Inventário")
                   : extracto ? QStringLiteral("Mapa de Entradas e Saídas de Peças")
                              : QStringLiteral("Mapa de Pontos de Encomenda"));
    optOrderCodigo = Dialogo::cria<QRadioButton>(this, QStringLiteral("optOrderCodigo"), 240, 120, 2655, 285);
    optOrderCodigo->setText(QStringLiteral("Ordenado por Código"));
    optOrderDescricao = Dialogo::cria<QRadioButton>(this, QStringLiteral("optOrderDescricao"), 3000, 120, 2655, 285);
    optOrderDescricao->setText(QStringLiteral("Ordenado por Descrição"));
    optOrderCodigo->setChecked(true);
    QList<JanelaBase::Elo> ordem{optOrderCodigo, optOrderDescricao};
    int y = 600;
    auto codigo = [&](const char *sufixo, const char *legenda, QLineEdit *&txt, QPushButton *&cmd, QLabel *&lbl, const char *padrao) {
        CampoCodigo::cria(this,
                          {.nome = QLatin1String(sufixo), .y = y, .x = 1680, .largura = 1815, .xBotao = 3495, .xDescricao = 3840,
                           .larguraDescricao = 3495, .legenda = QString::fromUtf8(legenda), .larguraLegenda = 1455,
                           .padrao = QString::fromUtf8(padrao)},
                          txt, cmd, lbl);
        ordem << txt;
        y += 360;
    };
    codigo("Peca", "Cons./Peças/...", txtPeca, cmdPeca, lblPeca, "Todas");
    if (extracto) codigo("Fornecedor", "Fornecedor", txtFornecedor, cmdFornecedor, lblFornecedor, "Todos");
    codigo("Marca", "Marca", txtMarca, cmdMarca, lblMarca, "Todas");
    codigo("Modelo", "Modelo", txtModelo, cmdModelo, lblModelo, "Todos");
    txtPeca->setToolTip(QStringLiteral("Consumíveis/Peças/Acessórios"));
    if (inventario) {
        auto lugar = [&](const char *n, const char *legenda, int x) {
            auto *t = Dialogo::cria<QLineEdit>(this, QString::fromLatin1(n), x + 1095, y, 855, 285);
            t->setMaxLength(5);
            m_janela.rotulo(QString::fromUtf8(legenda), x, y, 1035, 285, t);
            ordem << t;
            return t;
        };
        txtArmazem = lugar("txtArmazem", "Armazém", 120);
        txtCacifo = lugar("txtCacifo", "Cacifo", 2640);
        txtPrateleira = lugar("txtPrateleira", "Prateleira", 5160);
        y += 360;
        chkApenasComExistencia = Dialogo::cria<QCheckBox>(this, QStringLiteral("chkApenasComExistencia"), 240, y, 3255, 285);
        chkApenasComExistencia->setText(QStringLiteral("Apenas com Existência"));
        chkIncluirServicos = Dialogo::cria<QCheckBox>(this, QStringLiteral("chkIncluirServicos"), 3840, y, 3255, 285);
        chkIncluirServicos->setText(QStringLiteral("Incluir Serviços"));
        ordem << chkApenasComExistencia << chkIncluirServicos;
        y += 360;
    }
    if (extracto) {
        edatDataInicial = Dialogo::cria<Edatas>(this, QStringLiteral("edatDataInicial"), 1680, y, 1455, 315);
        m_janela.rotulo(QStringLiteral("Data Inicial"), 120, y, 1455, 285, edatDataInicial);
        edatDataFinal = Dialogo::cria<Edatas>(this, QStringLiteral("edatDataFinal"), 4800, y, 1455, 315);
        m_janela.rotulo(QStringLiteral("Data Final"), 3480, y, 1215, 285, edatDataFinal);
        ordem << edatDataInicial << edatDataFinal;
        y += 360;
    }
    y += 120;
    const auto [imprimir, fechar] = m_janela.botoesImpressao(5280, 6360, y, 975, [this] { imprime(); });
    cmdImprimir = imprimir;
    cmdFechar = fechar;
    ordem << cmdImprimir << cmdFechar;
    m_janela.ordem(ordem);
    Dialogo::fixaTamanho(this, 7455, y + 735);
    JanelaBase::semEsc(optOrderCodigo);
    negrito();
    for (QRadioButton *o : {optOrderCodigo, optOrderDescricao}) connect(o, &QRadioButton::toggled, this, [this] { negrito(); });

    CampoCodigo::liga(txtPeca, cmdPeca, lblPeca,
                      [](QLineEdit *c, QLabel *l, bool lista, const QString &p) { return PesquisaTabelas.Pecas(c, l, lista, p); },
                      QStringLiteral("Todas"));
    CampoCodigo::liga(txtMarca, cmdMarca, lblMarca,
                      [](QLineEdit *c, QLabel *l, bool lista, const QString &p) { return PesquisaTabelas.Marcas(c, l, lista, p); },
                      QStringLiteral("Todas"));
    CampoCodigo::liga(txtModelo, cmdModelo, lblModelo,
                      [](QLineEdit *c, QLabel *l, bool lista, const QString &p) { return PesquisaTabelas.Modelos(c, l, lista, p); },
                      QStringLiteral("Todos"));
    if (extracto)
        CampoCodigo::liga(txtFornecedor, cmdFornecedor, lblFornecedor,
                          [](QLineEdit *c, QLabel *l, bool lista, const QString &p) { return PesquisaTabelas.Fornecedores(c, l, lista, p); },
                          QStringLiteral("Todos"));
}

void frmImpMapaStock::registaJanelas()
{
    for (Mapa m : {Mapa::PontoEncomenda, Mapa::Inventario, Mapa::Extracto})
        Janelas::registaFilha(nome(m), [m](QWidget *) { return new frmImpMapaStock(m); }, {Janelas::Lugar::CantoDaArea});
}

void frmImpMapaStock::negrito()
{
    for (QRadioButton *o : {optOrderCodigo, optOrderDescricao}) {
        QFont f = o->font();
        f.setBold(o->isChecked());
        o->setFont(f);
    }
}

MapasStock::Filtro frmImpMapaStock::filtro() const
{
    MapasStock::Filtro f;
    f.porDescricao = optOrderDescricao->isChecked();
    f.peca = txtPeca->text();
    f.marca = txtMarca->text();
    f.modelo = txtModelo->text();
    f.legendaMarca = lblMarca->text();
    f.legendaModelo = lblModelo->text();
    if (m_mapa == Mapa::Inventario) {
        f.armazem = txtArmazem->text();
        f.cacifo = txtCacifo->text();
        f.prateleira = txtPrateleira->text();
        f.apenasComExistencia = chkApenasComExistencia->isChecked();
        f.incluirServicos = chkIncluirServicos->isChecked();
    }
    return f;
}

void frmImpMapaStock::imprime()
{
    if (m_mapa == Mapa::Extracto) return imprimeExtracto();
    const MapasStock::Filtro f = filtro();
    const bool inventario = m_mapa == Mapa::Inventario;
    const QString titulo = windowTitle();
    Relatorio::corre<QList<MapasStock::Item>>(
        {.titulo = titulo, .janela = *this, .formaErro = Msg::Forma::Falha},
        [&](DbConnection &cn) { return inventario ? MapasStock::itensInventario(cn, f) : MapasStock::itensPontoEncomenda(cn, f); },
        [&](cPrinter &prt, const QList<MapasStock::Item> &itens) {
            return inventario ? MapasStock::desenhaInventario(prt, titulo, f, itens)
                              : MapasStock::desenhaPontoEncomenda(prt, titulo, f, itens);
        });
}

void frmImpMapaStock::imprimeExtracto()
{
    ExtractoPecas::Filtro f;
    f.porDescricao = optOrderDescricao->isChecked();
    f.peca = txtPeca->text();
    f.fornecedor = txtFornecedor->text();
    f.marca = txtMarca->text();
    f.modelo = txtModelo->text();
    f.legendaMarca = lblMarca->text();
    f.legendaModelo = lblModelo->text();
    if (!edatDataInicial->Conteudo().trimmed().isEmpty()) f.dataInicial = edatDataInicial->ConteudoAMD();
    if (!edatDataFinal->Conteudo().trimmed().isEmpty()) f.dataFinal = edatDataFinal->ConteudoAMD();
    f.mostraInicial = edatDataInicial->Conteudo();
    f.mostraFinal = edatDataFinal->Conteudo();
    const QString titulo = windowTitle();
    Relatorio::corre<QList<ExtractoPecas::Item>>(
        {.titulo = titulo, .janela = *this, .formaErro = Msg::Forma::Falha, .orientacao = 1},
        [&](DbConnection &cn) { return ExtractoPecas::itens(cn, f); },
        [&](cPrinter &prt, const QList<ExtractoPecas::Item> &itens) {
            return ExtractoPecas::desenha(prt, titulo, f, itens) == ExtractoPecas::Desenho::Inteiro;
        });
}
