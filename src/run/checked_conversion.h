#pragma once

// Continue's rule, the same for the window and the command-line tool: the typed options are
// checked before anything is read, and the conversion runs only with options the page can take.

#include <optional>

#include "core/conversion_host.h"
#include "core/input_choices.h"
#include "core/network_settings_check.h"
#include "core/network_types.h"
#include "page/page_settings.h"

// The first of the settings' texts that the page cannot take (CheckNetworkSettings), returned
// before any step of the run, so nothing is asked, read or written: the caller shows its message
// with its full stop. Otherwise runs the conversion (RunConversion, whose failures leave here
// unchanged) and returns nothing.
std::optional<TSettingsProblem> RunCheckedConversion(
    const TNetworkSettings& settings, TConversionHost& host,
    const TPageSettings& pageSettings = DefaultPageSettings(), const TInputChoices& choices = {});
