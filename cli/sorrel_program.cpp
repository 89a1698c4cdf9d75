#include "cli/sorrel_program.h"

#include "cli/command_line.h"
#include "cli/subcommand_table.h"
#include "common/files/exe_dir.h"
#include "common/messages/event_report.h"
#include "common/messages/operator_message.h"
#include "common/messages/program_version.h"
#include "common/platform/files.h"
#include "common/store/datastore.h"

namespace {

constexpr const char* kProgramHelpHead =
    "Usage: sorrel COMMAND [OPTION]... [ARGUMENT]...\n"
    "       sorrel --version\n"
    "Finds directory entries whose names Windows path handling cannot reach (con, prn, aux, nul,\n"
    "COM1-9, LPT1-9, such names with an extension, names ending in a dot or a blank), lists them,\n"
    "moves them into a dated backup tree and puts them back: the headless front end of the\n"
    "desktop program, over the same data store and files in its program directory.\n"
    "\n"
    "Commands:\n";

constexpr const char* kProgramHelpTail =
    "\n"
    "Run 'sorrel COMMAND --help' for the options of a command.\n"
    "\n"
    "Exit status: 0 done, 1 the work failed (standard error says why), 2 wrong command line,\n"
    "3 sorrel scan completed and recorded special entries, 4 sorrel scan was incomplete (a\n"
    "directory could not be walked).\n";

const OptionDefinition kHelpOption{"help", 'h', false};

std::string programHelp() {
  std::string text = kProgramHelpHead;
  for (const Subcommand& command : qevSubcommands()) {
    std::string line = "  " + command.synopsis;
    if (line.size() < 38) {
      line.resize(38, ' ');
    } else {
      line += "\n" + std::string(38, ' ');
    }
    text += line + command.summary + "\n";
  }
  return text + kProgramHelpTail;
}

// Every command works on the data store. The store is for its owner only (it holds server
// passwords), so a user who is not root would only meet a store error; say what to do instead.
bool storeRefusesThisUser(Terminal& terminal) {
  std::string programDir;
  if (qevGetExeDir(programDir) != 1) return false;
  const std::string store = programDir + "config/" + kDataStoreFileName;
  if (!sorrel::platform::existsWithoutReadWriteAccess(store)) return false;
  terminal.fail(store + " cannot be read and written by this user; run sorrel as root (sudo sorrel ...)");
  return true;
}

std::vector<OptionDefinition> optionsOf(const Subcommand& command) {
  std::vector<OptionDefinition> definitions = command.options;
  definitions.push_back(kHelpOption);
  return definitions;
}

// The program's command line: --version and --help of its own, and a subcommand of the table
// with its options.
class ProgramLine {
 public:
  ProgramLine() {
    qevPrepareCommandLineApp(program_);
    // One subcommand at most: an operand of a subcommand that names another stays an operand.
    program_.require_subcommand(0, 1);
    program_.add_flag("--version");
    program_.add_flag(optionNamesOfHelp());
    for (const Subcommand& command : qevSubcommands()) {
      CLI::App* app = program_.add_subcommand(command.name);
      qevPrepareCommandLineApp(*app);
      qevDeclareOptions(*app, optionsOf(command));
      for (const OptionDefinition& option : command.options) everyOption_.push_back(option);
    }
  }

  // The parse; a usage reason when CLI11 refused the line (the chosen command names it).
  std::string parse(const std::vector<std::string>& arguments) {
    try {
      program_.parse(qevArgumentsForParse(arguments, everyOption_));
    } catch (const CLI::ParseError& refused) {
      return qevRefusalReason(refused, arguments);
    }
    return std::string();
  }

  // The first argument before the command that the program does not know, "" when none.
  std::string unknownBeforeCommand() const {
    const std::vector<std::string> unknown = program_.remaining();
    return unknown.empty() ? std::string() : unknown.front();
  }

  // The subcommand the line names, nullptr when none.
  const Subcommand* command() const {
    const std::vector<CLI::App*> chosen = program_.get_subcommands();
    if (chosen.empty()) return nullptr;
    for (const Subcommand& command : qevSubcommands()) {
      if (command.name == chosen.front()->get_name()) return &command;
    }
    return nullptr;
  }

  const CLI::App& commandApp() const { return *program_.get_subcommands().front(); }

 private:
  static std::string optionNamesOfHelp() {
    return std::string("-") + kHelpOption.shortName + ",--" + kHelpOption.longName;
  }

  CLI::App program_;
  std::vector<OptionDefinition> everyOption_;
};

int runSubcommand(const Subcommand& command, const ParsedOptions& options, Terminal& terminal) {
  if (options.has("help")) {
    terminal.write("Usage: sorrel " + command.synopsis + "\n" + command.help);
    return kExitSuccess;
  }
  if (storeRefusesThisUser(terminal)) return kExitFailure;
  // Messages of the foundations (a data store that cannot be opened...) reach the operator too.
  qevSetOperatorMessageHook([&terminal](const std::string& text, MessageIcon icon) {
    if (icon == MessageIcon::Information) {
      terminal.print(text);
    } else {
      terminal.fail(text);
    }
  });
  const int code = command.run(options, terminal);
  qevSetOperatorMessageHook(nullptr);
  return code;
}

}  // namespace

int qevUsageError(Terminal& terminal, const std::string& reason) {
  const std::string see = terminal.command().empty() ? "sorrel --help" : "sorrel " + terminal.command() + " --help";
  terminal.fail(reason + " (see " + see + ")");
  return kExitUsage;
}

int qevRunSorrelWith(const std::vector<std::string>& arguments, const Terminal::Streams& streams) {
  qevSetEventSource("sorrel");
  ProgramLine line;
  const std::string refused = line.parse(arguments);
  const Subcommand* command = line.command();
  Terminal terminal(command == nullptr ? std::string() : command->name, streams);
  if (!refused.empty()) return qevUsageError(terminal, refused);
  const std::string unknown = line.unknownBeforeCommand();
  if (!unknown.empty()) {
    Terminal program(std::string(), streams);
    const bool option = unknown.size() > 1 && unknown[0] == '-';
    return qevUsageError(program, (option ? "unrecognized option '" : "unknown command '") + unknown + "'");
  }
  // Of --version and --help before the command, the first one given answers.
  for (const std::string& argument : arguments) {
    if (argument == "--version") {
      terminal.write(qevVersionText("sorrel") + "\n");
      return kExitSuccess;
    }
    if (argument == "--help" || argument == "-h") {
      terminal.write(programHelp());
      return kExitSuccess;
    }
    if (argument.empty() || argument[0] != '-') break;
  }
  if (command == nullptr) return qevUsageError(terminal, "missing command");
  const std::string unrecognized = qevUnrecognizedReason(line.commandApp());
  if (!unrecognized.empty()) return qevUsageError(terminal, unrecognized);
  return runSubcommand(*command, qevParsedOptionsOf(line.commandApp(), optionsOf(*command)), terminal);
}

int qevRunSorrel(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return qevRunSorrelWith(arguments, Terminal::standardStreams());
}
