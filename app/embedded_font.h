#pragma once
// The layout is drawn for Liberation Sans at 11 pixels; a wider fallback
// runs the labels into the edit boxes. The program carries the font in its
// resources, so the window looks the same where the font is not installed.
void LoadEmbeddedFonts();
