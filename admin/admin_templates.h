#pragma once
// The templates of the admin program's editor screens.
#include "engine/core/resources.h"

eng::Template PerksEditorTemplate();
eng::Template BuildsEditorTemplate();
eng::Template SettingsEditorTemplate();
eng::Template ConfigEditorTemplate();
eng::Template WipeEditorTemplate();
