#pragma once
// The sections of the sheet, one source file each (the record lists share one); seccoes() lists
// them in this header's order, the compact layout's.
#include "vehiclesheet/Ficha.h"

namespace FichasViaturas::Seccoes {

// "DADOS DE AQUISIÇÃO": the vehicle's acquisition, the counter total in its counting unit.
Seccao aquisicao();
// "DOCUMENTOS / FICHEIROS": the vehicle's stored documents in stored order.
Seccao documentos();
// "ESTADO ACTUAL": conservation (compact only), whether active or immobilised, the write-off notes.
Seccao estado();
// "CARACTERÍSTICAS DO LIVRETE": the registration document, 18 rows or 20 with a reservation.
Seccao livrete();
// "DIVISÃO": the vehicle's place in the organisation.
Seccao divisao();
// The record lists: "RESPONSÁVEIS", "CONDUTORES" by position, "TIPOS DE SERVIÇOS" as stored,
// "PEÇAS / ACESSÓRIOS" by code.
Seccao responsaveis();
Seccao condutores();
Seccao tiposServico();
Seccao pecas();
// "LOCALIZAÇÃO": parking, overnight, keys.
Seccao localizacoes();
// "OBSERVAÇÕES GERAIS": the vehicle's notes.
Seccao observacoesGerais();
// "HISTÓRICO DE TRABALHOS REALIZADOS": TabViaturasTrabalho by date and hours, three totals.
Seccao trabalhos();
// "HISTÓRICO DE SEGUROS": TabViaturasSeguros by issue and validity dates, cost and surcharge totals.
Seccao seguros();
// "HISTÓRICO DE CONTRATOS": TabViaturasContratos by issue date.
Seccao contratos();
// "HISTÓRICO DE INSPECÇÕES": TabViaturasInspeccoes by date and hour, the contacts wrapped when itemised.
Seccao inspeccoes();
// "HISTÓRICO DE IMOBILIZAÇÕES": by date, the description whole in the itemised layout.
Seccao imobilizacoes();
// "HISTÓRICO DE ALUGUER / EMPRÉSTIMOS": by start, the readings in the counting unit.
Seccao alugueres();
// "HISTÓRICO DE ABASTECIMENTOS - CORRIDO": each fill, quantity and value totals, last reading less first.
Seccao abastecimentosCorrido();
// "HISTÓRICO DE ABASTECIMENTOS - MESES": fills under month labels with distances and averages.
Seccao abastecimentosMeses();
// "HISTÓRICO DE REPARAÇÕES / MANUTENÇÕES": material, labour and their sum, the description wrapped when itemised.
Seccao reparacoes();
// "HISTÓRICO DE ACIDENTES / OCORRÊNCIAS": the expenses total, itemised texts under labels.
Seccao acidentes();
// "HISTÓRICO DE EVENTOS" of the period by execution date, and "HISTÓRICO DE EVENTOS - POR
// EXECUTAR": every event not marked executed (the server's Executado <> 'S'), both by warning.
Seccao eventos();
Seccao eventosPorExecutar();

} // namespace FichasViaturas::Seccoes
