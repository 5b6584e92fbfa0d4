# The author's mail address for the About dialog's mail link. It goes into a mailto: link
# unescaped, so only a plain address passes: letters, digits and . _ + - before the "@",
# a domain of letters, digits and hyphens with at least one dot after it. Nothing that could
# add query keys or headers to the link (? & % = blanks, line breaks, commas, quotes ...).
function(diodenmatrix_check_contact address)
    string(LENGTH "${address}" length)
    set(atom "[A-Za-z0-9_+-]+")
    set(label "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?")
    if(length GREATER 254
       OR NOT address MATCHES "^${atom}(\\.${atom})*@${label}(\\.${label})+$")
        message(FATAL_ERROR
            "DIODENMATRIX_CONTACT \"${address}\" is not a plain e-mail address "
            "(name@domain.tld with letters, digits, . _ + - in the name).")
    endif()
endfunction()
