# The sources a unity build (RIPOSTE_UNITY) compiles alone, as paths from the repository's root
# (see riposte_unity_skips in Riposte.cmake). Empty: every file-local name is unique within its
# target (docs/build_rules.md), so every source compiles in its batch. A source that cannot be
# mended goes here with the name that clashes.
set(RIPOSTE_UNITY_SKIP
)
