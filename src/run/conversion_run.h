#pragma once

// The one conversion of a program start: from the captured options to the written page.

#include "core/conversion_host.h"
#include "core/input_choices.h"
#include "core/network_types.h"
#include "page/page_settings.h"

// The tables the run fills. They live for the whole program; the page builder only reads them.
extern TNodeTable NodeTable;
extern TLinkTable LinkTable;

// Hides the main window, asks for the nodes file and reads it, asks for the links file and
// reads it (each in whatever format it is, read as choices say; a nodes file that holds the
// whole network, links too, asks for no links file), places the nodes where choices'
// positions file says (ReadPositionsFile), gives the nodes their groups
// (GiveNodeGroups), builds the page, asks for the output file and writes it, reports the written
// page with its warnings (PageWarnings), and ends the program. A cancelled nodes choice leaves the
// node table empty and goes on; a cancelled links choice skips to the end; a cancelled output
// choice writes nothing. A failing file operation raises EInOutError where it happens: nothing
// after it runs, EndProgram included. REQUIRES: settings passed CheckNetworkSettings (the page
// writes them unchanged).
void RunConversion(const TNetworkSettings& settings, TConversionHost& host,
                   const TPageSettings& pageSettings = DefaultPageSettings(),
                   const TInputChoices& choices = {});
