/*
 * Edits one accident or occurrence of a vehicle on three pages: its data, a photo and the attached
 * documents. On opening, the boxes are filled from the stored row, then the photo and the document
 * list are read; a new record skips all of that. Document changes are made in the list, and the
 * save reads that list back, gathers boxes, photo and documents into one structure and hands it to
 * a single data call. The pairs of text box and column in textos() serve both the load and the
 * save, so a text added there travels both ways.
 */
#include "movements/frmTabViaturas_AcidentesINS.h"

#include "common/dialogs/CampoCodigo.h"
#include "common/EDiv.h"
#include "common/controls/Edatas.h"
#include "common/controls/Valor.h"
#include "common/lookups/PesquisaTabelas.h"
#include "common/utility/Tavik.h"
#include "core/MainMod.h"
#include "db/Connection.h"
#include "events/JanelaDia.h"
#include "movements/data/DadosAcidentes.h"
#include "movements/DocumentosReparacao.h"
#include "movements/OrigemCalendario.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>

frmTabViaturas_AcidentesINS::frmTabViaturas_AcidentesINS(QWidget *parent) : EditorDoDia(Nome, Titulo, parent)
{
    // Positions and sizes are given in twips, which Dialogo turns into pixels.
    tabPagina = Dialogo::cria<QTabWidget>(this, QStringLiteral("tabPagina"), 120, 120, 9615, 6615);
    auto pagina = [](QTabWidget *t, const char *caption) {
        auto *w = new QWidget;
        t->addTab(w, QString::fromUtf8(caption));
        return w;
    };
    QWidget *geral = pagina(tabPagina, "Dados Gerais ( &1 )");
    QWidget *fotografia = pagina(tabPagina, "Fotografia ( &2 )");
    QWidget *docs = pagina(tabPagina, "Documentos ( &3 )");

    // The three pointers at the end are filled by this call; they have no initial value in the
    // class, so nothing may use them earlier.
    CampoCodigo::cria(geral,
                      {.nome = QStringLiteral("Condutor"), .y = 240, .x = 1680, .largura = 855, .xBotao = 2550,
                       .larguraBotao = 300, .xDescricao = 2880, .larguraDescricao = 4215, .legenda = QStringLiteral("Condutor"),
                       .larguraLegenda = 1455, .maximo = 5},
                      txtCondutor, cmdCondutor, lblCondutor);
    janela().rotulo(QStringLiteral("Data / Hora"), 120, 600, 1455, 285, nullptr, geral);
    edatData = Dialogo::cria<Edatas>(geral, QStringLiteral("edatData"), 1680, 600, 1455, 285);
    txtHora = Dialogo::cria<QLineEdit>(geral, QStringLiteral("txtHora"), 3240, 600, 735, 285, HoraZero);
    txtHora->setAlignment(Qt::AlignCenter);
    janela().rotulo(QStringLiteral("Custo de Repar."), 120, 960, 1455, 285, nullptr, geral)
        ->setToolTip(QStringLiteral("Custos de Reparação"));
    evalDespesas = Dialogo::cria<Valor>(geral, QStringLiteral("evalDespesas"), 1680, 960, 1455, 285);
    evalDespesas->setToolTip(QStringLiteral("Custos de Reparação"));
    optAcidente = Dialogo::cria<QRadioButton>(geral, QStringLiteral("optAcidente"), 7320, 240, 1935, 285, QStringLiteral("ACIDENTE"));
    optOcorrencia =
        Dialogo::cria<QRadioButton>(geral, QStringLiteral("optOcorrencia"), 7320, 600, 1935, 285, QStringLiteral("OCORRÊNCIA"));
    // The kind a new record starts with; prepara sets it again from the stored row.
    optAcidente->setChecked(true);
    lblDescViatura = Dialogo::cria<QLabel>(geral, QStringLiteral("lblDescViatura"), 3360, 960, 5895, 285);
    lblDescViatura->hide();

    tabFolhas = Dialogo::cria<QTabWidget>(geral, QStringLiteral("tabFolhas"), 120, 1380, 9135, 3975);
    // Builds a caption with its text box 300 twips below. Tab leaves the box instead of writing a
    // tab character, so the keyboard can walk through the whole form.
    auto texto = [this](QWidget *pai, const char *nome, const char *caption, int y, int altura) {
        janela().rotulo(QString::fromUtf8(caption), 120, y, 8775, 285, nullptr, pai);
        auto *t = Dialogo::cria<QPlainTextEdit>(pai, QString::fromLatin1(nome), 120, y + 300, 8775, altura);
        t->setTabChangesFocus(true);
        EDiv.SemSeleccaoAoEntrar(t);
        return t;
    };
    // One tall box or two half ones end at the same height: 120 + 300 + 2955 = 3375, and for the
    // lower half 1800 + 300 + 1275 = 3375. The upper half ends at 1695, clear of the caption at
    // 1800.
    const int inteira = 2955, metade = 1275;
    QWidget *f = pagina(tabFolhas, "Localização");
    txtZona = texto(f, "txtZona", "Zona / Localização", 120, inteira);
    f = pagina(tabFolhas, "Danos");
    txtDescricao = texto(f, "txtDescricao", "Descrição do Acidente", 120, metade);
    txtDanos = texto(f, "txtDanos", "Descrição dos Danos", 1800, metade);
    f = pagina(tabFolhas, "Terceiros");
    txtTerceirosIdentificacao = texto(f, "txtTerceirosIdentificacao", "Identificação de Terceiros", 120, metade);
    txtTerceirosDanos = texto(f, "txtTerceirosDanos", "Descrição dos danos", 1800, metade);
    f = pagina(tabFolhas, "Seguradoras");
    txtSeguradoras = texto(f, "txtSeguradoras", "Intervenção das Seguradoras", 120, inteira);
    f = pagina(tabFolhas, "Danos Corporais");
    txtDanosCorporais = texto(f, "txtDanosCorporais", "Identificação de Pessoas com danos corporais", 120, inteira);
    f = pagina(tabFolhas, "Testemunhas");
    txtTestemunha = texto(f, "txtTestemunha", "Identificação das Testemunhas", 120, inteira);
    f = pagina(tabFolhas, "Outros");
    txtOutrasIndicacoes = texto(f, "txtOutrasIndicacoes", "Outras Indicações", 120, metade);
    txtCulpaAtribuida = texto(f, "txtCulpaAtribuida", "Resultados", 1800, metade);

    cmdGravar = Dialogo::cria<QPushButton>(geral, QStringLiteral("cmdGravar"), 6240, 5520, 1455, 555, QStringLiteral("&Gravar"));
    cmdCancelar = Dialogo::cria<QPushButton>(geral, QStringLiteral("cmdCancelar"), 7800, 5520, 1455, 555, QStringLiteral("&Cancelar"));

    imgImagem = Dialogo::cria<QLabel>(fotografia, QStringLiteral("imgImagem"), 120, 120, 9255, 5295);
    imgImagem->setAlignment(Qt::AlignCenter);
    imgImagem->setToolTip(QStringLiteral("Ficheiros de extensão *.bmp *.ico *.gif *.jpg"));
    cmdAdicionar = Dialogo::cria<QPushButton>(fotografia, QStringLiteral("cmdAdicionar"), 4680, 5520, 2415, 555,
                                              QStringLiteral("&Adicionar Imagem"));
    cmdLimpaImagem = Dialogo::cria<QPushButton>(fotografia, QStringLiteral("cmdLimpaImagem"), 7200, 5520, 2055, 555,
                                                QStringLiteral("&Limpar"));

    lvwDocumentos = Dialogo::cria<ListView>(docs, QStringLiteral("lvwDocumentos"), 120, 120, 9255, 5295);
    int x = 120;
    // Buttons are 2235 wide at steps of 2340, which puts them at 120, 2460, 4800 and 7140; the
    // last ends at 9375, level with the right edge of the list above (120 + 9255).
    auto botao = [&](const char *nome, const char *caption) {
        auto *b = Dialogo::cria<QPushButton>(docs, QString::fromLatin1(nome), x, 5520, 2235, 555, QString::fromUtf8(caption));
        x += 2340;
        return b;
    };
    cmdAddDoc = botao("cmdAddDoc", "&Adicionar Documento");
    cmdSeeDoc = botao("cmdSeeDoc", "C&onsultar Documento");
    cmdExportDoc = botao("cmdExportDoc", "E&xportar Documento");
    cmdDelDoc = botao("cmdDelDoc", "&Eliminar Documento");
    // The cells are read later through the ListaDocumentos column numbers, so the order in
    // ColunasDocumentos has to agree with them.
    if (!JanelaBase::emRegisto()) (void)Tavik.Cria_lvwLISTA(lvwDocumentos, ColunasDocumentos);

    janela().ordem({txtCondutor, edatData, txtHora, evalDespesas, optAcidente, optOcorrencia, txtZona, txtDescricao,
                    txtDanos, txtTerceirosIdentificacao, txtTerceirosDanos, txtSeguradoras, txtDanosCorporais,
                    txtTestemunha, txtOutrasIndicacoes, txtCulpaAtribuida, cmdGravar, cmdCancelar});

    // No key of its own: its callers asked theirs.
    defineGravar(cmdGravar, false);
    defineCancelar(cmdCancelar);
    CampoCodigo::liga(txtCondutor, cmdCondutor, lblCondutor, [](QLineEdit *c, QLabel *d, bool l, const QString &p) {
        return PesquisaTabelas.Condutores(c, d, l, p);
    });
    // An hour that cannot be formatted goes back to HoraZero when the box is left, so the user is
    // not held in it.
    connect(txtHora, &QLineEdit::editingFinished, this, [this] {
        if (!EDiv.FormataHora(txtHora)) txtHora->setText(HoraZero);
    });
    // Built once imgImagem exists, since it works on that label; ajustaFoto is its callback for
    // fitting the picture. The buttons below reach it through the member when clicked.
    m_foto = std::make_unique<FotoEditor>(imgImagem, [this] { ajustaFoto(); });
    connect(cmdAdicionar, &QPushButton::clicked, this, [this] { m_foto->escolhe(this); });
    connect(cmdLimpaImagem, &QPushButton::clicked, this, [this] { m_foto->limpa(); });
    connect(cmdAddDoc, &QPushButton::clicked, this, &frmTabViaturas_AcidentesINS::AdicionarDocumento);
    connect(cmdSeeDoc, &QPushButton::clicked, this, &frmTabViaturas_AcidentesINS::ConsultarDocumento);
    connect(cmdExportDoc, &QPushButton::clicked, this, &frmTabViaturas_AcidentesINS::ExportarDocumento);
    connect(cmdDelDoc, &QPushButton::clicked, this, &frmTabViaturas_AcidentesINS::EliminarDocumento);
    // Entering the place or the description brings its page forward.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
        // The signal belongs to the application and reports focus moves in other windows too;
        // comparing with this editor's own boxes filters those out.
        if (agora == txtZona) tabFolhas->setCurrentIndex(0);
        else if (agora == txtDescricao) tabFolhas->setCurrentIndex(1);
    });
    connect(tabPagina, &QTabWidget::currentChanged, this, [this](int i) {
        // The first field of the page brought forward. On a stored record the driver box is
        // disabled, so the hour takes its place.
        QWidget *alvo = i == 0   ? (txtCondutor->isEnabled() ? static_cast<QWidget *>(txtCondutor) : txtHora)
                        : i == 1 ? static_cast<QWidget *>(cmdAdicionar)
                                 : static_cast<QWidget *>(lvwDocumentos);
        if (alvo->isEnabled()) alvo->setFocus(Qt::TabFocusReason);
    });
    JanelaBase::semEsc(txtCondutor);
    Dialogo::fixaTamanho(this, 9855, 6855);
}

frmTabViaturas_AcidentesINS::~frmTabViaturas_AcidentesINS() = default;

// Opens under the name of the list panel, not under this editor's own Nome.
JanelaEditor::Resultado frmTabViaturas_AcidentesINS::ShowIns(QWidget *parent, const QString &modo, const QString &viatura, qint64 numRegisto,
                                           JanelaDia *dia, const QString &dataDoDia)
{
    return OrigemCalendario::abre<frmTabViaturas_AcidentesINS>(parent, QStringLiteral("frmTabViaturas_Acidentes"), modo, viatura, numRegisto, dia, dataDoDia);
}

void frmTabViaturas_AcidentesINS::ajustaFoto()
{
    // Finds how many twips a pixel holds from the known page width. If 9615 twips come out as 641
    // pixels the factor is 15, so a tab of 641 by 441 pixels measures 9615 by 6615 twips and the
    // picture gets 8615 by 5615. The lower bound of 1 prevents a division by zero.
    const QRect r = Dialogo::emPixels(this, 0, 0, 9615, 6615);
    const double twipsPorPixel = 9615.0 / std::max(1, r.width());
    Tavik.Imagem_Ajustrar(imgImagem, qint32(tabPagina->height() * twipsPorPixel) - 1000,
                          qint32(tabPagina->width() * twipsPorPixel) - 1000);
}

QList<std::pair<QPlainTextEdit *, QString>> frmTabViaturas_AcidentesINS::textos() const
{
    // Box and column names do not match throughout: txtCulpaAtribuida is kept in "Culpa". Changing
    // a name here changes both what is read and what is written.
    return {{txtZona, QStringLiteral("Zona")},
            {txtDescricao, QStringLiteral("Descricao")},
            {txtDanos, QStringLiteral("Danos")},
            {txtTerceirosIdentificacao, QStringLiteral("TerceirosIdentificacao")},
            {txtTerceirosDanos, QStringLiteral("TerceirosDanos")},
            {txtSeguradoras, QStringLiteral("Seguradoras")},
            {txtDanosCorporais, QStringLiteral("DanosCorporais")},
            {txtTestemunha, QStringLiteral("Testemunha")},
            {txtCulpaAtribuida, QStringLiteral("Culpa")},
            {txtOutrasIndicacoes, QStringLiteral("OutrasIndicacoes")}};
}

Status frmTabViaturas_AcidentesINS::prepara()
{
    m_digitalizados.clear();
    // The decimals are set before a value goes into the box.
    evalDespesas->setDecimais(MainMod::CasasDec);
    tabPagina->setCurrentIndex(0);
    const bool n = novo();
    // Driver and date can be chosen for a new record and are locked on a stored one. Together with
    // the vehicle they form the key by which the attached documents are found below.
    for (QWidget *w : QList<QWidget *>{txtCondutor, cmdCondutor, edatData}) w->setEnabled(n);
    mostraDia(lblDescViatura, edatData);
    if (n) return {};
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return recusa();
    const Result<std::optional<Linha>> r = DadosAcidentes::le(cn, numRegisto());
    // Three outcomes are kept apart: the read failed, the row has been deleted meanwhile, or it is
    // there.
    if (!r) return r.error();
    if (!*r) return registoEliminado();
    const Linha &l = **r;
    txtCondutor->setText(l.texto(QStringLiteral("Condutor")));
    PesquisaTabelas.Condutores(txtCondutor, lblCondutor, false, QString());
    // Written again after the lookup, so the box shows the stored code whatever the lookup left in
    // it.
    txtCondutor->setText(l.texto(QStringLiteral("Condutor")));
    edatData->setConteudoAMD(l.texto(QStringLiteral("Data")));
    // A null hour leaves the box with the HoraZero it was created with.
    if (!l.nulo(QStringLiteral("Hora"))) txtHora->setText(l.texto(QStringLiteral("Hora")));
    for (const auto &[caixa, coluna] : textos()) caixa->setPlainText(l.texto(coluna));
    if (const std::optional<Money> v = l.montante(QStringLiteral("Despesas"))) evalDespesas->setValor(*v);
    // Any kind other than Ocorrencia, an empty one included, shows as an accident.
    if (l.texto(QStringLiteral("Tipo")) == DadosAcidentes::Ocorrencia) optOcorrencia->setChecked(true);
    else optAcidente->setChecked(true);
    const Result<QByteArray> foto = DadosAcidentes::foto(cn, numRegisto());
    if (!foto) return foto.error();
    m_foto->mostra(*foto);
    // The key is built from the stored row and not from the boxes, so the formatting of the boxes
    // has no part in the search.
    const Result<QList<DocumentosMovimento::Documento>> ds = DocumentosMovimento::lista(
        cn, DadosAcidentes::TabelaDocumentos,
        DadosAcidentes::chave(viatura(), l.texto(QStringLiteral("Condutor")), l.texto(QStringLiteral("Data"))));
    if (!ds) return ds.error();
    ListaDocumentos::mostra(lvwDocumentos, *ds);
    return {};
}

// ---- Documents

void frmTabViaturas_AcidentesINS::AdicionarDocumento()
{
    ::Documento d = ListaDocumentos::adiciona(lvwDocumentos, this);
    // The list is read again at the save, so a temporary document has to outlive this call.
    if (d.temporario()) m_digitalizados.append(d);
}

void frmTabViaturas_AcidentesINS::EliminarDocumento() { ListaDocumentos::marcaEliminar(lvwDocumentos); }

void frmTabViaturas_AcidentesINS::ConsultarDocumento()
{
    lvwDocumentos->setFocus();
    const int r = lvwDocumentos->selectedRow();
    // An empty list or no selected row ends quietly, with the focus already on the list.
    if (lvwDocumentos->rowCount() == 0 || r < 0) return;
    const ListViewModel *m = lvwDocumentos->rows();
    // The number comes from the cell's text; a cell that holds no number passes 0.
    DocumentosReparacao::consulta(this, m->text(r, ListaDocumentos::Numero).toLongLong(), m->text(r, ListaDocumentos::Nome));
}

void frmTabViaturas_AcidentesINS::ExportarDocumento()
{
    lvwDocumentos->setFocus();
    const int r = lvwDocumentos->selectedRow();
    if (lvwDocumentos->rowCount() == 0 || r < 0) return;
    const ListViewModel *m = lvwDocumentos->rows();
    // Unlike the consultation, the export also takes the document's date and path.
    DocumentosReparacao::exporta(this, m->text(r, ListaDocumentos::Numero).toLongLong(), m->text(r, ListaDocumentos::Nome),
                                 m->text(r, ListaDocumentos::Data), m->text(r, ListaDocumentos::Caminho));
}

// ---- The save

Status frmTabViaturas_AcidentesINS::verifica()
{
    // Driver and date are the two required fields; blanks alone count as empty. The other boxes
    // may be saved empty.
    if (txtCondutor->text().trimmed().isEmpty()) return recusa(txtCondutor);
    if (edatData->Conteudo().trimmed().isEmpty()) return recusa(edatData);
    return {};
}

Status frmTabViaturas_AcidentesINS::grava()
{
    // The new documents are read before anything is written.
    std::optional<ListaDocumentos::ParaGravar> docs = ListaDocumentos::le(lvwDocumentos);
    if (!docs) {
        // The documents page comes forward first, so that the refusal points at a list the user
        // can see.
        tabPagina->setCurrentIndex(2);
        return recusa(lvwDocumentos, ListaDocumentos::TextoNaoEncontrado);
    }
    DadosAcidentes::Gravacao g;
    g.numRegisto = numRegisto();
    g.linha.define(QStringLiteral("Viatura"), viatura());
    g.linha.define(QStringLiteral("Condutor"), txtCondutor->text());
    g.linha.define(QStringLiteral("Data"), edatData->ConteudoAMD());
    g.linha.define(QStringLiteral("Hora"), txtHora->text());
    for (const auto &[caixa, coluna] : textos()) g.linha.define(coluna, caixa->toPlainText());
    g.linha.define(QStringLiteral("Despesas"), QVariant::fromValue(evalDespesas->valor()));
    // The two options exclude each other as buttons of one parent, so testing one is enough.
    g.linha.define(QStringLiteral("Tipo"), optOcorrencia->isChecked() ? DadosAcidentes::Ocorrencia : DadosAcidentes::Acidente);
    g.foto = m_foto->aGravar();
    g.documentos = docs->documentos;
    g.conteudos = docs->conteudos;
    g.auditoria = auditoria(evalDespesas->valor());
    DbConnection cn;
    // Connects once all input has been gathered, so a missing document is refused without touching
    // the database.
    if (!JanelaBase::ligaEmpresa(cn)) return recusa();
    // A failed or refused save returns here, before the day window hears of it.
    if (Status s = desfecho(DadosAcidentes::grava(cn, g)); !s) return s;
    cn.close();
    // Without a day window, as when opened from the vehicle's panel, there is nothing to update.
    // The row is added after the save has succeeded, so the calendar does not show one that was
    // not stored.
    if (m_dia)
        m_dia->AddItemToListView(TipoDia, txtHora->text(), QString(), txtDescricao->toPlainText(), viatura(), origem().descricao,
                                 qint32(numRegisto()), modo());
    return {};
}
