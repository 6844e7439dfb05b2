#pragma once

// The lookup helpers under the name forms have included them by.
#include "app/templates/Lookups.h"
