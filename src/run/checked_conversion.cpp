/*
 * Puts a check of the settings in front of the conversion: a problem found goes back to the caller
 * before RunConversion, which requires checked settings, empties its tables or asks the host
 * anything.
 */
#include "run/checked_conversion.h"

#include "run/conversion_run.h"

std::optional<TSettingsProblem> RunCheckedConversion(const TNetworkSettings& settings,
                                                     TConversionHost& host,
                                                     const TPageSettings& pageSettings,
                                                     const TInputChoices& choices) {
  if (auto problem = CheckNetworkSettings(settings)) return problem;
  RunConversion(settings, host, pageSettings, choices);
  return std::nullopt;
}
