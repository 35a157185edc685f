/*
 * Stores the reset value of each declared setting, 0 included, and skips rows that have none.
 */
#include "model/settings.h"

#include "model/option_declarations.h"

namespace tolvex {

void SetDefaultSettings(LauncherSettings& settings) {
  for (const DeclaredSetting* setting : DeclaredSettingsInFileOrder()) {
    if (setting->reset_to) {
      setting->field.Set(settings, *setting->reset_to);
    }
  }
}

}  // namespace tolvex
