#pragma once

namespace kalvora::app {

// `kalvora --install-server host:port:database`: puts the company's database on a shared server
// (or upgrades it) from a console, without a display. Returns the process exit code.
bool isInstallServerCommand(int argc, char **argv);
int runInstallServer(int argc, char **argv);

} // namespace kalvora::app
