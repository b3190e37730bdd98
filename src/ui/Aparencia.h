#pragma once
// How the program looks before its first window: the screen font the windows' twips were laid out
// for, and Qt's own dialogs and menus in Portuguese.
class QFont;

namespace Aparencia {

// Liberation Sans (Arial's metrics) at 8 points: the narrow screen font of the design, so that
// the designed widths of labels and buttons hold their captions.
QFont fontePrograma();

// The program's font, and every window kept inside the available screen as it shows
// (Dialogo::dentroDoEcra): what the windows look like, which the window tests take too.
void aplicaAsJanelas();

// From the program's first line, on a thread of its own beside the window system's start:
// fontconfig reads its configuration and font caches, and Qt's image format plugins load, which
// the first window would otherwise wait for (at its first text and its menu bar). Only the fonts
// are waited for (esperaFontes); the plugins Qt loads itself if it asks first.
void prepara();

// Until the thread's fontconfig is ready: a first text drawn before it would make fontconfig
// build a second configuration of its own (each first call builds one, and one is kept), the
// thread's work done twice. Returns at once without prepara.
void esperaFontes();

// aplicaAsJanelas, and loads Qt's Portuguese translations (Debian's
// qt6-translations-l10n): pt_PT where it exists, pt_BR for the rest. False when none was found.
bool aplica();

} // namespace Aparencia
