#pragma once
// A child's tie to this program. The tools run in process groups of their
// own, so nothing ends them when the program dies of a signal it cannot
// catch (SIGKILL) or does not catch (SIGQUIT, SIGUSR1, SIGALRM): they would
// write on to the end with nobody to read them. A child started with a
// lifeline (see SpawnRequest) holds the read end of a pipe whose write end
// only this process holds; the system closes that end when the process ends,
// however it ends, so the child sees the pipe hang up. Nothing is judged by a
// pid, so neither a reused pid nor the end of the thread that started the
// child (which is what PR_SET_PDEATHSIG watches) can fool it.

namespace tl {

// The environment variable that gives a child its lifeline's descriptor.
inline constexpr const char* kLifelineVariable = "TESSELINK_LIFELINE";

// The parent's side: the read end that children are handed (made once,
// close-on-exec; the write end is never written), or -1 when no pipe could
// be made. Any thread.
int LifelineReadEnd();

// The child's side, called first thing in main: when the environment names
// a lifeline, takes the variable out (the tools this process starts are tied
// to it through this process's group, not to the program) and starts a
// thread that, once the pipe hangs up, kills this process's group: this
// process and every tool it started, which stay in its group. The caller is
// made to lead a group of its own if it does not already (the program
// starts its children so). Returns whether a lifeline was found.
bool DieWithParent();

}  // namespace tl
