#include "company/ActualizaCampos.h"

#include "company/data/DadosEmpresas.h"
#include "company/data/DadosFirmas.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/CSql.h"
#include "db/Connection.h"
#include "db/VekDBase.h"

namespace ActualizaCampos {

namespace {

constexpr int SegundosLigacao = 120;

void avisa(const Observador &obs, const QString &texto)
{
    if (obs.semLigacao) obs.semLigacao(texto);
}

// Opens `base` with the directory's access for it and runs the schema routine; the line says
// what became of it. False when the database did not open.
bool actualiza(ActualizaTodas::Linha &l, const Firmas::Acesso &a, const QString &base, bool configuracao, Error &erro)
{
    DbConnection cn;
    Status aberta = Sql.CreateDBConnection(cn, a.servidor, base, a.login, a.password, SegundosLigacao, Autenticacao::Senha);
    if (aberta) aberta = ActualizaTodas::SemLimite(cn);
    if (!aberta) {
        erro = aberta.error();
        l.resultado = ActualizaTodas::Resultado::SemLigacao;
        l.detalhe = Msg::textoErro(erro, Msg::Forma::NumeroTraco);
        return false;
    }
    ActualizaTodas::Regista(l, VekDBase::Actualiza_BaseDados(cn, configuracao, configuracao ? QString() : base, true));
    return true;
}

} // namespace

bool Resumo::completo() const
{
    if (directorio) return false;
    for (const auto *lista : {&empresas, &configuracoes})
        for (const ActualizaTodas::Linha &l : *lista)
            if (l.resultado != ActualizaTodas::Resultado::Actualizada) return false;
    return true;
}

QString Resumo::texto() const
{
    QList<const ActualizaTodas::Linha *> todas;
    for (const auto *lista : {&empresas, &configuracoes})
        for (const ActualizaTodas::Linha &l : *lista) todas << &l;
    return ActualizaTodas::Texto(todas, completo());
}

QString TextoSemLigacaoEmpresa(const QString &codigo, const QString &servidor, const Error &e)
{
    return QStringLiteral("Não foi possivel actualizar a Empresa -> ") + codigo + QStringLiteral("\rServidor -> ") + servidor + u'\r' + e.text;
}

QString TextoSemLigacaoConfig(const QString &servidor, const Error &e)
{
    return QStringLiteral("Não foi possivel actualizar a Empresa Config no Servidor -> ") + servidor + u'\r' + e.text;
}

Resumo Executa(const QString &conexaoFirmas, const QStringList &codigos, const Observador &obs)
{
    Resumo r;
    DbConnection dir;
    if (Status s = Firmas::Abre(dir, conexaoFirmas, SegundosLigacao); !s) {
        r.directorio = s.error();
        return r;
    }
    // Read first: a directory that cannot be read upgrades nothing, instead of passing every company over.
    const Result<QStringList> servidores = Firmas::Servidores(dir);
    if (!servidores) {
        r.directorio = servidores.error();
        return r;
    }
    const auto passo = [&obs] {
        if (obs.passo) obs.passo();
    };

    for (const QString &codigo : codigos) {
        const Result<std::optional<Firmas::Acesso>> a = Firmas::AcessoEmpresa(dir, codigo);
        if (a && !*a) {
            passo();
            continue;
        }
        const QString base = Empresas::BaseDados(codigo);
        r.empresas << ActualizaTodas::Linha{codigo, base, ActualizaTodas::Resultado::NaoProcessada, {}};
        ActualizaTodas::Linha &l = r.empresas.last();
        if (obs.antes) obs.antes(base);
        if (!a) {
            // A row that cannot be read (its password under another key...) is no company to skip.
            l.resultado = ActualizaTodas::Resultado::SemLigacao;
            l.detalhe = Msg::textoErro(a.error(), Msg::Forma::NumeroTraco);
            avisa(obs, TextoSemLigacaoEmpresa(codigo, QString(), a.error()));
        } else if (Error e; !actualiza(l, **a, base, false, e)) {
            avisa(obs, TextoSemLigacaoEmpresa(codigo, (*a)->servidor, e));
        }
        passo();
    }

    for (const QString &servidor : *servidores) {
        const Result<std::optional<Firmas::Acesso>> a = Firmas::AcessoServidor(dir, servidor);
        if (a && !*a) continue; // gone since the list was read
        r.configuracoes << ActualizaTodas::Linha{{}, MainMod::ConfigDatabase + u' ' + servidor, ActualizaTodas::Resultado::NaoProcessada, {}};
        ActualizaTodas::Linha &l = r.configuracoes.last();
        if (obs.antes) obs.antes(l.nome);
        if (!a) {
            l.resultado = ActualizaTodas::Resultado::SemLigacao;
            l.detalhe = Msg::textoErro(a.error(), Msg::Forma::NumeroTraco);
            avisa(obs, TextoSemLigacaoConfig(servidor, a.error()));
        } else if (Error e; !actualiza(l, **a, MainMod::ConfigDatabase, true, e)) {
            avisa(obs, TextoSemLigacaoConfig(servidor, e));
        }
    }
    passo();
    return r;
}

} // namespace ActualizaCampos
