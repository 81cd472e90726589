#include <setjmp.h>
#include <signal.h>

#include "platform/bus_error_guard.h"

namespace connbar {
namespace {

sigjmp_buf g_fault_exit;
volatile sig_atomic_t g_guarding = 0;

extern "C" void OnBusError(int signal_number) {
  if (g_guarding) {
    g_guarding = 0;
    siglongjmp(g_fault_exit, 1);
  }
  // A fault outside a guarded count is a fault of the program: die by it.
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

}  // namespace

bool CountGuardedAgainstBusError(RecordCounter count, void* context, const unsigned char* records,
                                 std::size_t records_count) {
  struct sigaction action {};
  struct sigaction previous {};
  action.sa_handler = OnBusError;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGBUS, &action, &previous);
  volatile bool completed = false;
  // The signal mask is saved with the jump point: the handler's blocked
  // SIGBUS is given back when the fault jumps out of it.
  if (sigsetjmp(g_fault_exit, 1) == 0) {
    g_guarding = 1;
    count(context, records, records_count);
    g_guarding = 0;
    completed = true;
  }
  ::sigaction(SIGBUS, &previous, nullptr);
  return completed;
}

}  // namespace connbar
