// The program Vexo: one window that shows a typed number in its general form
// and as a plain decimal.
#include "Vexo1.h"
#include "application.h"
#include "program.h"

namespace {

void Vexo() {
  Application->Initialize();
  Application->CreateForm(Form1);
  Application->Run();
}

}  // namespace

int main(int argc, char* argv[]) { return RunProgram(argc, argv, &Vexo); }
