set(ZORSC_NAMESPACE_BASE "http://www.orvia.example"
    CACHE STRING "The part of the ODRA namespace URIs before their paths; must be what the printers use")

# The value ends up inside C string literals, format strings and XML attributes.
if(NOT ZORSC_NAMESPACE_BASE MATCHES "^[A-Za-z0-9:/._~-]*[A-Za-z0-9]$")
    message(FATAL_ERROR "ZORSC_NAMESPACE_BASE must be a plain URI without a trailing slash")
endif()
