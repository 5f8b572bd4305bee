# The sources a unity build (RIPOSTE_UNITY) compiles alone, as paths from the repository's root
# (see riposte_unity_skips in Riposte.cmake). Every other file-local name is unique within its
# unity batch (tools/check_unity_names.py, run by make test, docs/build_rules.md), so every other
# source compiles in its batch. A source that cannot be mended yet goes here with the name that
# clashes.
set(RIPOSTE_UNITY_SKIP
)
