"""Wine's own start failures, told apart from a test's: on a busy machine Wine now and then
fails to start a program at all, and says so in its own words before the program has written
anything. Only such a run is tried again; a program that ran and failed is a failure.
"""

import re

# The loader's and the server's messages (printed whatever WINEDEBUG says). "wine: cannot
# find" is missing on purpose: a program that is not there is the test's own fault.
WINE_START_FAILURE = re.compile(
    rb"^(wine: (could not load|could not exec|failed to)|wine client error|wineserver: )",
    re.MULTILINE)

ATTEMPTS = 3


def wine_failed_to_start(program_output, errors):
    """True when Wine said it could not start the program, and the program wrote nothing."""
    return not program_output and WINE_START_FAILURE.search(errors) is not None
