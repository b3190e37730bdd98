#include "company/ActualizaTodas.h"

#include "company/data/DadosEmpresas.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/CSql.h"
#include "db/Execucao.h"
#include "db/VekDBase.h"

namespace ActualizaTodas {

namespace {

QString primeiraLinha(const Error &e) { return Msg::textoErro(e, Msg::Forma::NumeroTraco); }

} // namespace

void Regista(Linha &l, const VekDBase::Relatorio &r)
{
    using E = VekDBase::Relatorio::Estado;
    switch (r.estado) {
    case E::Actualizada: l.resultado = Resultado::Actualizada; return;
    case E::MaisRecente: l.resultado = Resultado::MaisRecente; break;
    default: l.resultado = Resultado::ComFalhas; break;
    }
    l.detalhe = r.texto();
}

Status SemLimite(DbConnection &cn) { return Execucao::executa(cn, QStringLiteral("SET statement_timeout = 0")); }

bool Resumo::actualizouEmpresas() const
{
    for (const Linha &l : empresas)
        if (l.resultado == Resultado::Actualizada) return true;
    return false;
}

bool Resumo::completo() const
{
    if (parou || configuracao.resultado != Resultado::Actualizada) return false;
    for (const Linha &l : empresas)
        if (l.resultado != Resultado::Actualizada) return false;
    return true;
}

const Linha *Resumo::empresa(const QString &codigo) const
{
    for (const Linha &l : empresas)
        if (l.codigo == codigo) return &l;
    return nullptr;
}

QString Resumo::texto() const
{
    QList<const Linha *> todas{&configuracao};
    for (const Linha &e : empresas) todas << &e;
    return Texto(todas, completo());
}

QString Texto(const QList<const Linha *> &linhas, bool completo)
{
    if (completo) return QStringLiteral("Actualização Efectuada!");
    auto estado = [](const Linha &l) {
        switch (l.resultado) {
        case Resultado::Actualizada: return QStringLiteral("actualizada");
        case Resultado::ComFalhas: return QStringLiteral("com erros, versão não registada");
        case Resultado::SemLigacao: return QStringLiteral("não foi possível abrir a base de dados");
        case Resultado::MaisRecente: return QStringLiteral("versão mais recente que o aplicativo, não alterada");
        case Resultado::NaoProcessada: return QStringLiteral("não processada");
        }
        return QString();
    };
    QString t = QStringLiteral("A Actualização não foi concluída em todas as bases de dados!");
    for (const Linha *l : linhas) {
        t += u'\r' + l->nome + QStringLiteral(": ") + estado(*l);
        if (l->resultado == Resultado::SemLigacao || l->resultado == Resultado::ComFalhas)
            t += QStringLiteral(" (") + l->detalhe.section(u'\r', 0, 0) + u')';
    }
    return t;
}

Resumo Executa(DbConnection &cfg, const QList<Alvo> &alvos, const Observador &obs, int timeoutLigacao)
{
    Resumo r;
    r.configuracao.nome = MainMod::ConfigDatabase;
    for (const Alvo &a : alvos) r.empresas << Linha{a.codigo, a.codigo + u'-' + a.nome, Resultado::NaoProcessada, {}};

    if (Status s = SemLimite(cfg); !s) {
        r.configuracao.resultado = Resultado::ComFalhas;
        r.configuracao.detalhe = primeiraLinha(s.error());
    } else {
        Regista(r.configuracao, VekDBase::Actualiza_BaseDados(cfg, true, QString(), true));
    }
    // A configuration stamped by a newer program: this one upgrades no company under it.
    if (r.configuracao.resultado == Resultado::MaisRecente) {
        r.parou = true;
        return r;
    }

    const Autenticacao modo = AutenticacaoDoContexto();
    for (int i = 0; i < alvos.size(); ++i) {
        const Alvo &a = alvos[i];
        Linha &l = r.empresas[i];
        if (obs.antes && !obs.antes(l.nome)) {
            r.parou = true;
            break;
        }
        const QString base = Empresas::BaseDados(a.codigo);
        DbConnection cn;
        Status aberta = Sql.CreateDBConnection(cn, MainMod::Servidor, base, MainMod::UID, MainMod::PWD, timeoutLigacao, modo);
        if (aberta) aberta = SemLimite(cn);
        if (!aberta) {
            l.resultado = Resultado::SemLigacao;
            l.detalhe = primeiraLinha(aberta.error());
            if (obs.semLigacao) obs.semLigacao(a, aberta.error());
            continue;
        }
        Regista(l, VekDBase::Actualiza_BaseDados(cn, false, base, true));
        if (l.resultado == Resultado::Actualizada)
            if (Status s = VekDBase::MudaSegredosLigacao(cfg, cn, a.codigo); !s) {
                l.resultado = Resultado::ComFalhas;
                l.detalhe = primeiraLinha(s.error());
            }
        if (l.resultado == Resultado::MaisRecente) {
            if (obs.maisRecente) obs.maisRecente(a);
            r.parou = true;
            break;
        }
    }
    return r;
}

} // namespace ActualizaTodas
