#pragma once
// The vehicle computations' progress (vehicle has no windows) shown in the progress window.

namespace App {

// Installs it for the program's lifetime.
void instalaProgressoAuto();

} // namespace App
