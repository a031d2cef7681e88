#pragma once
// Pictures of the dialog icons ("UI/Icons/Warning", "UI/Icons/Error", "UI/Icons/Dialog") and of the marks for a
// good, fair and bad judgement ("UI/Icons/Good", "UI/Icons/Fair", "UI/Icons/Bad", white to be tinted), drawn in code
// when first looked up.
void RegisterDialogIcons();
