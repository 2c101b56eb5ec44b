// The output file, written so that its name never holds a half-written
// file: a regular file is written to a new temporary file in the same
// folder, which replaces the name only once it is complete (keeping the
// earlier file's permissions, owner and group). An interrupted, killed or
// failed run leaves the earlier file as it was. Devices and pipes are
// written directly. The program's own files (its input, standard output
// and error) are refused as output.
//
// Where the file cannot be replaced by a rename (its folder takes no new
// file, or is sticky and the file another's), the output is refused unless
// the rules allow writing in place: then it is made in the system's
// temporary folder and copied over the file once complete, after the new
// size has been reserved, so that a full disk fails before the first byte
// changes. Only a kill -9 during that copy can leave the file cut.
//
// On Windows (output_file_windows.cc) names are wide, an existing file is
// replaced by ReplaceFileW, which keeps its attributes and access rights,
// files are compared by volume and file index, and Ctrl-C or a closed
// console window removes the temporary files.
#pragma once

#include <string>
#include <string_view>

#include "io/byte_io.h"

namespace zelmo {

constexpr std::string_view NO_NEW_FILE =
    "its folder takes no new file, so it cannot be replaced safely (use --in-place)";
constexpr std::string_view LINK_LOOP = "Too many levels of symbolic links";

class OutputFile : public StagedSink {
 public:
  ~OutputFile() override;
  // Opens the output; false with `failure` set ("Path not found" when its
  // folder does not exist, NO_NEW_FILE, LINK_LOOP for a link that leads
  // round in a circle).
  bool create(const std::string& name, const OutputRules& rules, std::string& failure);
  bool write(const char* data, std::size_t size) override;
  // Closes the file (the temporary one, not yet in place).
  bool finish() override;
  // Puts the finished file under the name; false with errorText() set.
  bool commit() override;
  // Removes the temporary file: the name keeps what it held.
  void discard() override;
  bool keepEarlier() override;
  bool restore() override;
  void settle() override;
  std::string errorText() const override { return error_; }

 private:
  bool openDirectly(std::string& failure);
  bool makeTemporary(const std::string& pattern);
  bool copyOverTarget();

#ifdef _WIN32
  bool commitByRename();

  void* handle_ = nullptr;        // the open file's HANDLE
  bool inPlaceAllowed_ = false;   // the rules let a file that cannot be renamed be written in place
  bool keepsEarlier_ = false;     // keepEarlier() was asked
  bool committed_ = false;        // put in place, and restore() can still undo it
  bool heldNothing_ = false;      // the name held no file when the output was put there
  std::string earlier_;           // the earlier file kept aside, or a copy of its bytes
  int earlierSlot_ = -1;          // where the console handler finds earlier_
  bool earlierLeft_ = false;      // restore() failed: earlier_ stays for the user
#else
  bool linkEarlier(const std::string& pattern, int& error);
  bool copyEarlier(const std::string& pattern, bool withOwnerAndMode);
  void dropKept();

  int fd_ = -1;
  bool direct_ = false;  // a device or a pipe, written under its name
  // What keepEarlier() found under the name: not asked yet, nothing, or a
  // file now kept as kept_ (a hard link or a copy beside the file, or a
  // copy in the system's temporary folder for a file written in place).
  enum class Earlier { unasked, nothing, kept };
  Earlier earlier_ = Earlier::unasked;
  std::string kept_;
  int keptSlot_ = -1;
#endif
  std::string target_;     // the file replaced in the end (a link's target)
  std::string temporary_;  // empty when writing directly
  bool copyOnCommit_ = false;  // the temporary file is elsewhere: copied over the target
  int pendingSlot_ = -1;  // where a signal finds the temporary file's name
  std::string error_;
};

constexpr std::string_view IS_THE_INPUT = "is the input file";

// The reason the program must not write `outputName`, or empty: it is the
// input file, or the file that standard output or standard error goes to.
// Files are compared as files, whatever the path, link or spelling.
std::string sameFileFault(const std::string& outputName, int inputDescriptor);

// Whether standard output is the input file opened as `inputDescriptor`.
bool standardOutputIsInput(int inputDescriptor);

// Whether `name` reaches the device or pipe that standard output goes to
// (/dev/stdout, say), so that what is written there meets the console.
bool reachesStandardOutput(const std::string& name);

// Whether two names name one file: the same file where both exist, the same
// path where neither does.
bool namesOneFile(const std::string& first, const std::string& second);

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary output file before
// the program ends with 128 plus the signal's number, and makes a closed
// console a write error instead of a signal. On Windows, Ctrl-C (130),
// Ctrl-Break (149) and a closed console window, logoff or shutdown (143).
void handleInterrupts();
// From just before the first file is put in place: those signals are held
// off, so that the run either ends by a signal with every file as it was,
// or with the new files in place and its ordinary status.
void holdInterrupts();
// Lets them through again (between the files of a run over several): one
// that came meanwhile ends the program now.
void releaseInterrupts();

}  // namespace zelmo
