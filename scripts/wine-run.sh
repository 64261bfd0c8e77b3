#!/usr/bin/env bash
# Runs a Windows program under the project's Wine prefix and display (the cross tree's
# test emulator). Not exec: a display started here is stopped when the program ends.
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
prepare_wine
wine "$@"
