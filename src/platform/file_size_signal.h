#ifndef FILE_SIZE_SIGNAL_H
#define FILE_SIZE_SIGNAL_H

// A write that would grow a file past the system's file-size limit (ulimit
// -f) ends the process by a signal unless the process ignores it: an append
// would stop in the middle of its block, before it could be cut off again
// and the run kept. Ignored, the write fails with its reason like one on a
// full disk. The program does this first thing at its start; so do the tests.
namespace file_size_signal {

void ignore();
// Gives the signal its usual action again, for a program started from this
// one (ignored signals are inherited across a start). Safe between fork and
// exec.
void restore();

} // namespace file_size_signal

#endif // FILE_SIZE_SIGNAL_H
