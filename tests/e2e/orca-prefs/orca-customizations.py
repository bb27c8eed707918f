# Every utterance reaches the debug log as it is spoken, for the test to poll.
from orca import debug

if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
