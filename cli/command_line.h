#pragma once
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "cli/options.h"

// The options of sorrel's command lines declared on CLI11's parser, GNU style: the help flag and
// every other behaviour of CLI11 that sorrel does not use are left off, so sorrel's own help texts
// and one-line reasons stay what they are.

// An App that parses the way every sorrel command line is parsed.
void qevPrepareCommandLineApp(CLI::App& app);

// Declares definitions and the operands on app (a whole program or one subcommand).
void qevDeclareOptions(CLI::App& app, const std::vector<OptionDefinition>& definitions);

// What app took from the command line: the options given by long name, and the operands.
ParsedOptions qevParsedOptionsOf(const CLI::App& app, const std::vector<OptionDefinition>& definitions);

// The one-line reason for an argument app did not recognize ("unrecognized option '--x'",
// "invalid option -- 'x'"), "" when it recognized them all.
std::string qevUnrecognizedReason(const CLI::App& app);

// The one-line reason for the command line arguments CLI11 refused with error.
std::string qevRefusalReason(const CLI::ParseError& error, const std::vector<std::string>& arguments);

// arguments in the order CLI11's parse takes them (last first). "--name=" of an option in definitions
// that takes a value is split in two, so that it keeps its empty value instead of taking the next
// argument as CLI11 would.
std::vector<std::string> qevArgumentsForParse(const std::vector<std::string>& arguments,
                                              const std::vector<OptionDefinition>& definitions);
