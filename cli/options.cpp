#include "cli/options.h"

#include <algorithm>

#include "cli/command_line.h"

namespace {

constexpr const char* kOperands = "operands";

std::string optionNames(const OptionDefinition& option) {
  std::string names = "--" + option.longName;
  if (option.shortName != 0) names = std::string("-") + option.shortName + "," + names;
  return names;
}

// The text after "--" and before any "=" of a long option argument.
std::string longName(const std::string& argument) { return argument.substr(2, argument.find('=') - 2); }

bool isLongOption(const std::string& argument) { return argument.size() > 2 && argument.compare(0, 2, "--") == 0; }

bool takesValue(const std::vector<OptionDefinition>& definitions, const std::string& name) {
  return std::any_of(definitions.begin(), definitions.end(),
                     [&name](const OptionDefinition& option) { return option.takesValue && option.longName == name; });
}

}  // namespace

void qevPrepareCommandLineApp(CLI::App& app) {
  app.set_help_flag();
  app.set_help_all_flag();
  app.allow_extras();
  app.allow_windows_style_options(false);
  app.positionals_at_end(false);
}

void qevDeclareOptions(CLI::App& app, const std::vector<OptionDefinition>& definitions) {
  for (const OptionDefinition& option : definitions) {
    if (option.takesValue) {
      app.add_option(optionNames(option))->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)->allow_extra_args(false);
    } else {
      app.add_flag(optionNames(option))->disable_flag_override();
    }
  }
  // The operands, taken as they are. CLI11 would split "[a,b]" for an option with extra arguments
  // allowed, so the operands have no such permission: they expect "as many as there are" instead,
  // which keeps the positional slot open for every operand (also after "--").
  const int unbounded = CLI::detail::expected_max_vector_size;
  app.add_option(kOperands)
      ->expected(unbounded, unbounded)
      ->required(false)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

ParsedOptions qevParsedOptionsOf(const CLI::App& app, const std::vector<OptionDefinition>& definitions) {
  ParsedOptions parsed;
  for (const OptionDefinition& option : definitions) {
    const CLI::Option* given = app.get_option("--" + option.longName);
    if (given->count() == 0) continue;
    parsed.given[option.longName] = option.takesValue ? given->results().back() : std::string();
  }
  parsed.operands = app.get_option(kOperands)->results();
  return parsed;
}

std::string qevUnrecognizedReason(const CLI::App& app) {
  // CLI11 keeps the "--" that ends the options among them; it is no option of its own.
  for (const std::string& argument : app.remaining()) {
    if (argument == "--") continue;
    if (isLongOption(argument)) return "unrecognized option '--" + longName(argument) + "'";
    return std::string("invalid option -- '") + argument.substr(1, 1) + "'";
  }
  return std::string();
}

std::string qevRefusalReason(const CLI::ParseError& error, const std::vector<std::string>& arguments) {
  // CLI11 names the flag given a value in front of this text.
  const std::string what = error.what();
  const std::string flagOverride = " was given a disallowed flag override";
  const std::size_t named = what.size() - std::min(what.size(), flagOverride.size());
  if (named > 0 && what.compare(named, std::string::npos, flagOverride) == 0) {
    return "option '--" + what.substr(0, named) + "' takes no value";
  }
  // An option that needs a value and found none is the last argument.
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr && !arguments.empty()) {
    const std::string& last = arguments.back();
    if (isLongOption(last)) return "option '--" + longName(last) + "' requires a value";
    if (last.size() > 1 && last[0] == '-') return std::string("option requires a value -- '") + last.back() + "'";
  }
  return what;
}

std::vector<std::string> qevArgumentsForParse(const std::vector<std::string>& arguments,
                                              const std::vector<OptionDefinition>& definitions) {
  std::vector<std::string> split;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    if (argument == "--") optionsEnded = true;
    if (!optionsEnded && isLongOption(argument) && argument.find('=') == argument.size() - 1 &&
        takesValue(definitions, longName(argument))) {
      split.push_back(argument.substr(0, argument.size() - 1));
      split.emplace_back();
    } else {
      split.push_back(argument);
    }
  }
  std::reverse(split.begin(), split.end());
  return split;
}

std::string ParsedOptions::value(const std::string& longName) const {
  const auto found = given.find(longName);
  return found == given.end() ? std::string() : found->second;
}

bool qevParseOptions(const std::vector<OptionDefinition>& definitions, const std::vector<std::string>& arguments,
                     ParsedOptions& parsed, std::string& error) {
  parsed = {};
  error.clear();
  CLI::App app;
  qevPrepareCommandLineApp(app);
  qevDeclareOptions(app, definitions);
  try {
    app.parse(qevArgumentsForParse(arguments, definitions));
  } catch (const CLI::ParseError& refused) {
    error = qevRefusalReason(refused, arguments);
    return false;
  }
  error = qevUnrecognizedReason(app);
  if (!error.empty()) return false;
  parsed = qevParsedOptionsOf(app, definitions);
  return true;
}
