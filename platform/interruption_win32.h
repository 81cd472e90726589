#ifndef CONNBAR_PLATFORM_INTERRUPTION_WIN32_H_
#define CONNBAR_PLATFORM_INTERRUPTION_WIN32_H_

#include <windows.h>

namespace connbar {

// The console modes to give back when the run is interrupted.
void RestoreConsoleModeOnInterruption(HANDLE console, DWORD mode);

// The console attributes to give back when the run is interrupted: those
// of a console drawn through the console API.
void RestoreConsoleAttributesOnInterruption(HANDLE console, WORD attributes);

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_INTERRUPTION_WIN32_H_
