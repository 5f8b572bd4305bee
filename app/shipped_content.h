#pragma once
// The content tables the data set ships (data/content/ below the data path): what the game holds
// until a download replaces them, read through the same bounded readers as a download.
#include <string>

namespace riposte::app {

// The folder the shipped tables are read from.
std::string ShippedContentFolder();

// Loads the shipped tables into the content service. A missing optional table is logged and the
// game goes on; a required table missing or damaged stops the start-up (StartupException), with
// one line naming the table.
void LoadShippedContent();

}  // namespace riposte::app
