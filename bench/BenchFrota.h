#pragma once
// The fleet of the general history's benchmarks: a company database of the run's with its
// tables, the context of its user, and 2,000 vehicles and 300 suppliers.
#include "BenchLigacao.h"
#include "core/MainMod.h"

namespace Bench {

// Makes the database `prefixo`_<pid> and opens `cn` on it; false when a step fails.
inline bool preparaFrota(const char *prefixo, DbConnection &cn)
{
    if (criaBase(prefixo).isEmpty()) return false;
    cn = abre(base());
    if (!preparaEmpresa(cn)) return false;
    contextoDaEmpresa(base());
    MainMod::DescEmpresa = QStringLiteral("Transportes do Norte, Lda");
    MainMod::CasasDec = 2;
    MainMod::MostraFiltrosCab = QStringLiteral("N");
    return corre(cn, {"INSERT INTO TabFornecedores (Codigo, Descricao) SELECT 'F' || i, 'Fornecedor ' || i FROM generate_series(1, 300) i",
                      "INSERT INTO TabViaturas (Codigo, Matricula) SELECT lpad(i::text, 5, '0'), "
                      "lpad((i % 100)::text, 2, '0') || '-' || chr(65 + i % 26) || chr(65 + i / 26 % 26) || '-' || lpad((i / 100)::text, 2, '0') "
                      "FROM generate_series(1, 2000) i"});
}

} // namespace Bench
