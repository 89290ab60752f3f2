#ifndef FILE_SIZE_SIGNAL_H
#define FILE_SIZE_SIGNAL_H

// A write that would grow a file past the system's file-size limit (ulimit
// -f) ends the process by a signal unless the process takes the signal
// itself: an append would stop in the middle of its block, before it could
// be cut off again and the run kept. Taken, the write fails with its reason
// like one on a full disk. The program does this first thing at its start;
// so do the tests. The signal is caught, not ignored: a program started from
// this one gets the usual action back, where an ignored signal is passed on.
namespace file_size_signal {

void ignore();

} // namespace file_size_signal

#endif // FILE_SIZE_SIGNAL_H
