# Writes a C++ source that holds the text of file IN as the constant SYMBOL.
file(READ ${IN} content)
string(STRIP "${content}" content)
file(WRITE ${OUT} "// Generated from ${IN}; do not edit.\n#include <string_view>\nnamespace kolibra {\nextern const std::string_view ${SYMBOL};\nconst std::string_view ${SYMBOL} = R\"KOLIBRA(${content})KOLIBRA\";\n}\n")
