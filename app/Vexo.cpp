// The program Vexo: one window that shows a typed number in its general form
// and as a plain decimal.
#include "Vexo1.h"
#include "application.h"
#include "startup.h"

int main(int argc, char* argv[]) {
  return RunProgram(argc, argv, [](TApplication& application) {
    TForm1 form;
    Form1 = &form;
    return application.Run(form);
  });
}
