/*
 * Starts, watches and ends processes and lists running ones. Every spawn goes through start, which
 * builds a quoted UTF-16 command line from argv, resolves argv[0] to a program path and keeps only
 * the process handle and id, while callers choose console flags and handle inheritance.
 * runCollectingOutput passes the child's merged stdout and stderr through a pipe to a callback,
 * spawnAndWatch gives a short grace wait, and spawnAndWaitUnless polls until a give-up callback
 * says stop. The process handle in Started is closed when it goes out of scope, which does not end
 * the child.
 */
#include "common/platform/process.h"

#include <windows.h>
#include <tlhelp32.h>

#include <thread>

#include "common/platform/win32_paths.h"

namespace sorrel::platform {

namespace {

// One argument quoted so that the C runtime's parser gives it back unchanged: blanks and quotes
// are quoted, backslashes doubled only where a quote follows them.
void appendQuoted(std::wstring& line, const std::wstring& argument) {
  // An argument with no blank or quote goes in bare; an empty one falls through and becomes "", so
  // it stays an argument.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += argument;
    return;
  }
  line += L'"';
  // Backslashes are counted and written only once the next character is known: before a quote they
  // are doubled and one more escapes the quote, so a\"b becomes "a\\\"b".
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') {
      line.append(backslashes * 2 + 1, L'\\');
    } else {
      line.append(backslashes, L'\\');
    }
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

bool commandLine(const std::vector<std::string>& argv, std::wstring& line) {
  line.clear();
  for (std::size_t i = 0; i < argv.size(); ++i) {
    const std::wstring wide = win32::widen(argv[i]);
    // A non-empty argument that does not convert fails the whole line; an empty one is passed as
    // "".
    if (wide.empty() && !argv[i].empty()) return false;
    if (i > 0) line += L' ';
    appendQuoted(line, wide);
  }
  // An empty argv or an empty program name gives false even though a line was built.
  return !argv.empty() && !argv[0].empty();
}

// The program to run: a path as given, a bare name found on PATH (".exe" added when missing).
bool programPath(const std::string& program, std::wstring& path) {
  const std::wstring wide = win32::widen(program);
  if (wide.empty()) return false;
  // Any separator or drive colon marks a path, which is used as given without checking that it
  // exists.
  if (wide.find_first_of(L"\\/:") != std::wstring::npos) {
    path = wide;
    return true;
  }
  wchar_t found[MAX_PATH * 4] = {};
  // A length of the buffer's size or more means the path did not fit, which counts as not found.
  const DWORD length = SearchPathW(nullptr, wide.c_str(), L".exe", static_cast<DWORD>(std::size(found)), found, nullptr);
  if (length == 0 || length >= std::size(found)) return false;
  path.assign(found, length);
  return true;
}

struct Started {
  NativeHandle process;
  ProcessId pid = 0;
};

// CreateProcessW with the caller's environment and current directory. A program that is not
// waited for gets a console of its own, so the scanner's progress shows in its own window.
bool start(const std::vector<std::string>& argv, DWORD flags, STARTUPINFOW& startup, bool inheritHandles,
           Started& started) {
  std::wstring application;
  std::wstring line;
  if (argv.empty() || !commandLine(argv, line) || !programPath(argv[0], application)) return false;
  PROCESS_INFORMATION info{};
  // cb is set here, so callers only fill in the fields they use.
  startup.cb = sizeof startup;
  // The resolved program and the command line are both passed, so the child runs that program
  // while argv[0] as given stays its first argument; line.data() is writable, as CreateProcessW
  // requires.
  if (!CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, inheritHandles ? TRUE : FALSE,
                      flags | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr, &startup, &info)) {
    return false;
  }
  // The thread handle is never used, so it is closed at once.
  CloseHandle(info.hThread);
  started.process = win32::owning(info.hProcess);
  started.pid = info.dwProcessId;
  return true;
}

bool startDetached(const std::vector<std::string>& argv, Started& started) {
  STARTUPINFOW startup{};
  return start(argv, CREATE_NEW_CONSOLE, startup, false, started);
}

int exitCodeOf(const NativeHandle& process) {
  DWORD code = 0;
  if (!GetExitCodeProcess(win32::handleOf(process), &code)) return -1;
  return static_cast<int>(code);
}

}  // namespace

bool spawnProcess(const std::vector<std::string>& argv, bool wait, ProcessId& pid) {
  Started started;
  STARTUPINFOW startup{};
  // Without wait the child gets a console window of its own; with wait it shares the caller's.
  if (!start(argv, wait ? 0 : CREATE_NEW_CONSOLE, startup, false, started)) return false;
  pid = started.pid;
  // The wait has no time limit, and neither its result nor the exit code is read.
  if (wait) WaitForSingleObject(win32::handleOf(started.process), INFINITE);
  return true;
}

bool runCollectingOutput(const std::vector<std::string>& argv,
                         const std::function<void(const char* bytes, std::size_t count)>& onOutput, int& exitCode) {
  exitCode = -1;
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return false;
  NativeHandle reader = win32::owning(readEnd);
  NativeHandle writer = win32::owning(writeEnd);
  // Only the write end goes to the child; the read end stays with this process.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  // Standard input comes from NUL, so the child sees end of input at once instead of waiting on
  // the caller's console.
  NativeHandle nothing = win32::owning(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                   &inheritable, OPEN_EXISTING, 0, nullptr));
  STARTUPINFOW startup{};
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = win32::handleOf(nothing);
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  Started started;
  // CREATE_NO_WINDOW keeps a console child windowless, and handle inheritance is what lets the
  // pipe and NUL reach it.
  if (!start(argv, CREATE_NO_WINDOW, startup, true, started)) return false;
  writer.reset();  // the child holds the only write end now: its end is the end of the output
  nothing.reset();
  char buffer[4096];
  for (;;) {
    DWORD got = 0;
    // Once every write end is closed, ReadFile fails with a broken pipe, which ends the loop, as
    // does a read of zero bytes.
    if (!ReadFile(win32::handleOf(reader), buffer, sizeof buffer, &got, nullptr) || got == 0) break;
    onOutput(buffer, got);
  }
  // Output can end before the process does, so the exit code is read only after the wait.
  WaitForSingleObject(win32::handleOf(started.process), INFINITE);
  exitCode = exitCodeOf(started.process);
  return true;
}

EarlyOutcome spawnAndWatch(const std::vector<std::string>& argv, int graceMilliseconds) {
  Started started;
  if (!startDetached(argv, started)) return EarlyOutcome::notStarted;
  const DWORD waited =
      WaitForSingleObject(win32::handleOf(started.process), static_cast<DWORD>(graceMilliseconds < 0 ? 0 : graceMilliseconds));
  if (waited == WAIT_TIMEOUT) return EarlyOutcome::stillRunning;
  // An exit code that cannot be read gives -1, which counts as endedBadly.
  return exitCodeOf(started.process) == 0 ? EarlyOutcome::endedWell : EarlyOutcome::endedBadly;
}

WaitOutcome spawnAndWaitUnless(const std::vector<std::string>& argv, const std::function<bool()>& giveUp) {
  Started started;
  STARTUPINFOW startup{};
  if (!start(argv, 0, startup, false, started)) return WaitOutcome::notStarted;
  // Polling every 50 ms asks giveUp about twenty times a second.
  while (WaitForSingleObject(win32::handleOf(started.process), 50) == WAIT_TIMEOUT) {
    if (giveUp && giveUp()) return WaitOutcome::gaveUp;  // the child runs on; nothing to reap here
  }
  return WaitOutcome::ended;
}

bool isOnPath(const std::string& name) {
  // Only bare names are looked up; a name with a separator or colon never counts as on PATH.
  if (name.empty() || name.find_first_of("\\/:") != std::string::npos) return false;
  std::wstring path;
  return programPath(name, path);
}

bool environmentHas(const char* name) {
  const std::wstring wide = win32::widen(name == nullptr ? "" : name);
  if (wide.empty()) return false;
  wchar_t value[2] = {};
  // A two-unit buffer is enough, because any non-zero length means the variable exists, even the
  // needed size returned when the value does not fit; an empty value gives 0 and reads as absent.
  const DWORD length = GetEnvironmentVariableW(wide.c_str(), value, 2);
  return length > 0;
}

ProcessListResult listProcesses(std::vector<ProcessEntry>& entries) {
  entries.clear();
  NativeHandle snapshot = win32::owning(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot.valid()) return ProcessListResult::notReadable;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  if (!Process32FirstW(win32::handleOf(snapshot), &entry)) return ProcessListResult::noFirstEntry;
  do {
    ProcessEntry process;
    process.pid = entry.th32ProcessID;
    // The snapshot's short name stays as the fallback when the full image path cannot be read.
    process.name = win32::narrow(entry.szExeFile);
    // The full image path tells which installation a process runs from.
    const NativeHandle handle = win32::owning(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
    if (handle.valid()) {
      // 32768 units hold the longest extended-length path.
      std::wstring image(32768, L'\0');
      DWORD length = static_cast<DWORD>(image.size());
      if (QueryFullProcessImageNameW(win32::handleOf(handle), 0, image.data(), &length)) {
        image.resize(length);
        if (image.rfind(L"\\\\?\\", 0) == 0) image.erase(0, 4);
        const std::size_t cut = image.find_last_of(L'\\');
        if (cut != std::wstring::npos) {
          // A cut at index 2 means the image sits in a drive root, so "C:\app.exe" gives the
          // directory "C:\" with its separator kept.
          process.directory = win32::narrow(image.substr(0, cut == 2 ? 3 : cut));
          process.name = win32::narrow(image.substr(cut + 1));
        }
      }
    }
    // Entries whose name did not convert are left out of the list.
    if (!process.name.empty()) entries.push_back(std::move(process));
  } while (Process32NextW(win32::handleOf(snapshot), &entry));
  return ProcessListResult::listed;
}

KillResult killProcess(ProcessId pid) {
  // Ids outside 1..0xFFFFFFFF are refused before any call, as a DWORD process id cannot hold them.
  if (pid <= 0 || pid > 0xFFFFFFFFll) return KillResult::refused;
  const NativeHandle process = win32::owning(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, static_cast<DWORD>(pid)));
  // An id with no process makes OpenProcess fail with ERROR_INVALID_PARAMETER, which is read as
  // already gone; any other failure, such as denied access, is a refusal.
  if (!process.valid()) return GetLastError() == ERROR_INVALID_PARAMETER ? KillResult::alreadyGone : KillResult::refused;
  if (TerminateProcess(win32::handleOf(process), 0)) return KillResult::killed;
  // A terminate that fails on a process that has already exited still counts as gone; SYNCHRONIZE
  // is what allows this zero-timeout wait.
  return WaitForSingleObject(win32::handleOf(process), 0) == WAIT_OBJECT_0 ? KillResult::alreadyGone : KillResult::refused;
}

}  // namespace sorrel::platform
