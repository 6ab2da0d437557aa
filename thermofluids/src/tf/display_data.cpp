// Pulls the display data document into the program. The assembler finds the
// file through the include path of this directory; the size header, which
// the generator rewrites with the document, makes this file rebuild when the
// document changes.
#include "tf/display_data.hpp"

asm(R"(
    .section .rodata
    .global tf_display_document
    .type tf_display_document, @object
    .balign 16
tf_display_document:
    .incbin "thermofluids.display.json"
    .byte 0
    .size tf_display_document, . - tf_display_document
    .previous
)");

static_assert(tf::kDisplayDocumentSize > 0);
