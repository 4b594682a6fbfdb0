// The program Vexo: one window that shows a typed number in its general form
// and as a plain decimal.
#include "Vexo1.h"
#include "application.h"
#include "numtext/format_settings.h"
#include "program.h"

int main(int argc, char* argv[]) {
  numtext::LoadFormatSettings();  // before the application object and any conversion
  return RunProgram(argc, argv, [] {
    TForm1 form;
    Form1 = &form;
    return TApplication::Instance()->Run(form);
  });
}
