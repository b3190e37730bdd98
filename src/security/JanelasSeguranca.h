#pragma once
// The windows of this folder, registered by name and in the access catalogue (common/Janelas.h).
namespace Seguranca {
void registaJanelas();
}
