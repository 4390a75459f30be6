# Fails when one of FILES includes a header from a folder that the pattern ALLOWED does not name.
foreach(file IN LISTS FILES)
    file(STRINGS ${file} includes REGEX "^#include \"")
    list(FILTER includes EXCLUDE REGEX "^#include \"((${ALLOWED})/|zorsc\\.h\")")
    foreach(include IN LISTS includes)
        message(SEND_ERROR "${file}: ${include} reaches outside ${ALLOWED}")
    endforeach()
endforeach()
