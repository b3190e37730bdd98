#pragma once
// The part's record editor: the master-table editor over the parts' description, with the
// design's tab order (the "diversos" mark between code and description).
#include "masterdata/frmTabelaIns.h"

class frmTabPecasIns : public frmTabelaIns {
    Q_OBJECT
public:
    frmTabPecasIns(const Tabelas::Descricao &d, CListViewManager *lista, QWidget *parent = nullptr);
};
