#!/bin/sh
# The command-line front end takes the folder that holds it as its
# application folder, wherever it is started from: the launcher only hands
# over to the installed one.
set -eu
here=$(dirname -- "$(readlink -f -- "$0")")
exec "$here/../lib/tesselink/tesselink-cli" "$@"
