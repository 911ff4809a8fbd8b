// quenvale-convert: converts a nodes file and a links file into a network page, with the
// window's options given as arguments. Prints nothing on success; one line on failure.

#include <clocale>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/argument_host.h"
#include "cli/convert_options.h"
#include "cli/failure_line.h"
#include "core/in_out_error.h"
#include "page/page_settings.h"
#include "platform/program_arguments.h"
#include "run/checked_conversion.h"

namespace {

constexpr const char* ProgramName = "quenvale-convert";

}  // namespace

int main(int argc, char** argv) {
  // Input names are byte text in the locale's character set; the page converts them to UTF-8.
  std::setlocale(LC_CTYPE, "");

  // Paths go on as UTF-8, whatever the code page: the file layer converts them for the system.
  const std::vector<std::string> arguments = ProgramArguments(argc, argv);
  std::vector<const char*> argumentTexts;
  for (const std::string& argument : arguments) argumentTexts.push_back(argument.c_str());
  const TCommandLine commandLine =
      ParseConvertCommandLine(static_cast<int>(argumentTexts.size()), argumentTexts.data());
  if (!commandLine.Options) return commandLine.ExitStatus;
  const TConvertOptions& options = *commandLine.Options;

  const TPageSettings pageSettings = !options.ScriptBase.empty()
                                         ? LinkedPageSettings(options.ScriptBase)
                                     : options.SelfContained ? SelfContainedPageSettings()
                                                             : DefaultPageSettings();

  TArgumentHost host(options.NodesPath, options.LinksPath, options.NetworkPath, std::cerr);
  try {
    if (const auto problem =
            RunCheckedConversion(options.Settings, host, pageSettings, options.Input)) {
      std::cerr << ProgramName << ": " << WithFullStop(problem->Message) << '\n';
      return ExitUsageError;
    }
  } catch (const EInOutError& e) {
    std::cerr << ProgramName << ": " << FailureLine(e) << '\n';
    return ExitConversionFailed;
  } catch (const std::exception& e) {
    // Not a file failure (e.g. out of memory): still one line and a failing status.
    std::cerr << ProgramName << ": " << e.what() << '\n';
    return ExitConversionFailed;
  }
  return 0;
}
