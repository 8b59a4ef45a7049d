#pragma once
// pgp carries out its command line as the shell explains it: both read it
// with pgpline, so the two can never differ.

#include "pgpline/CommandLine.h"
#include "pgpline/ExitCodes.h"

namespace vortalis::pgpcli {

using pgpline::Action;
using pgpline::ParseCommandLine;
using pgpline::ParseResult;
using pgpline::PgpCommand;
using pgpline::PlusOption;

using pgpline::kBadCommandLine;
using pgpline::kFailure;
using pgpline::kSuccess;

} // namespace vortalis::pgpcli
