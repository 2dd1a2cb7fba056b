#!/usr/bin/env python3
"""The include check passes on the tree as it is and fails on each include the link graph forbids.

Each case plants one line into a file as the check reads it (the file itself is not touched) and
expects a failure naming that include.
"""
import subprocess
import sys

CHECK, BUILD = sys.argv[1], sys.argv[2]

# (file, planted line, why it is forbidden)
FORBIDDEN = [
    ("report/W58Report.cpp", '#include "KitchenQuote.h"', "the report engine under a subsystem's rules"),
    ("report/W58Report.cpp", '#include "../kitchen/KitchenQuote.h"', "the same by a relative path"),
    ("kitchen/KitchenStore.cpp", '#include "W58main.h"', "a core including a shell window"),
    ("families/FamilyRuns.cpp", '#include "W58KitchenEditor.h"', "a family rule including a kitchen window"),
    ("online/W58FtpClient.cpp", '#include "TErrorDialog.h"', "online's core including a dialog"),
    ("kitchen/KitchenQuote.cpp", "#include <KitchenStore.h>", "a project header in angle brackets"),
    ("kitchen/KitchenLineRules.h", '#include "Torlapabasic_bevitel.h"', "a core header including a window"),
    ("fronts/FrontRules.cpp", '#include "KitchenQuote.h"', "a sibling subsystem it does not link"),
    ("store/DB_DatabaseConnection.cpp", '#include "W58FtpClient.h"', "the store including a layer above"),
    ("platform/W58Platform.cpp", '#include "CN_CommonFunctions.h"', "the platform including common"),
    ("updater/main.cpp", '#include "DB_DatabaseConnection.h"', "the updater including the store"),
    ("updater/main.cpp", '#include "DecipherSecret.h"', "a private dependency of the updater's core"),
]


def run(*plants):
    args = [sys.executable, CHECK, BUILD]
    for file, line in plants:
        args += ["--plant", file, line]
    return subprocess.run(args, capture_output=True, text=True)


failures = 0
clean = run()
if clean.returncode != 0:
    print("the tree as it is fails the check:\n" + clean.stdout + clean.stderr)
    failures += 1
for file, line, why in FORBIDDEN:
    result = run((file, line))
    included = line.split(None, 1)[1].strip('<>"')
    if result.returncode != 1 or included not in result.stdout or file not in result.stdout:
        print(f"not refused: {file} + {line} ({why}): exit {result.returncode}\n{result.stdout}{result.stderr}")
        failures += 1
print(f"{len(FORBIDDEN) - (failures - (clean.returncode != 0))} of {len(FORBIDDEN)} forbidden includes refused")
sys.exit(1 if failures else 0)
