#pragma once
// The local folders as a tree (folders only, one column, no header), as the windows that take a
// local folder show them: no drive list on this platform, the tree starts at the root.
class QFileSystemModel;
class QTreeView;

namespace ArvorePastas {
// The tree's model, made a child of the tree's window.
QFileSystemModel *prepara(QTreeView *arvore);
} // namespace ArvorePastas
