#pragma once
// Pictures of the dialog icons ("UI/Icons/Warning", "UI/Icons/Error", "UI/Icons/Dialog"), drawn in code.
void RegisterDialogIcons();
