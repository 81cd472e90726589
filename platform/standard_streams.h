#ifndef CONNBAR_PLATFORM_STANDARD_STREAMS_H_
#define CONNBAR_PLATFORM_STANDARD_STREAMS_H_

#include <cstdint>
#include <memory>
#include <string_view>

#include "base/console.h"
#include "base/environment.h"

namespace connbar {

// The console on the process's standard output, in the form its facts call
// for: the terminal form on a terminal of 80 columns or more (colours as
// NO_COLOR, CLICOLOR and their kin say), else the plain form. Text is
// shown as the locale main has set can show it.
std::unique_ptr<Console> OpenStandardConsole();

// One line on the standard error stream, through the same gate as console
// text; a failure to write it has nowhere left to be told. When the error
// stream is the journal's (systemd's JOURNAL_STREAM names it), the line
// carries its syslog priority ("<3>").
void WriteErrorLine(std::string_view text, LinePriority priority);

// Whether a JOURNAL_STREAM value ("8:12345", the device and inode of the
// stream systemd gave a unit) is exactly that pair and names this file.
bool JournalStreamNames(std::string_view value, std::uint64_t device, std::uint64_t inode);

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_STANDARD_STREAMS_H_
