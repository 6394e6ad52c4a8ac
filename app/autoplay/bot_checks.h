#pragma once
// The autoplay options checked before the bot starts, so a long run cannot fail at its end on
// something that was wrong from the start (a report in a folder that does not exist, say).
#include "app/autoplay/bot_run.h"

namespace app::autoplay {

// Checks --assets, --data-dir (no file), the --report, --plot and --state files (their folders
// exist and can be written) and that --level names a level of the table. Call after the assets
// root is set and the runtime started; makes nothing. Returns 0, or 2 after its one error line.
int CheckBotOptions(const BotOptions& options);

}  // namespace app::autoplay
