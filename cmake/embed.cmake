# Compiling a file into the program unchanged.
#
# embed_file(<out_var> <symbol> <file>) writes an assembler source that pulls
# <file> in with .incbin and defines the extern "C" symbols `<symbol>` (the
# bytes, followed by one zero byte that is not counted) and `<symbol>_size`
# (a 64-bit byte count), and sets <out_var> to that source for the caller to
# add to a target. The file is a dependency of the object, so editing it
# rebuilds the object (and relinks what uses it).
function(embed_file out_var symbol file)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/embed_${symbol}.S)
  file(CONFIGURE OUTPUT ${source} CONTENT "\
    .section .rodata
    .global ${symbol}
    .type ${symbol}, @object
    .balign 16
${symbol}:
    .incbin \"${file}\"
${symbol}_end:
    .byte 0
    .size ${symbol}, . - ${symbol}
    .global ${symbol}_size
    .type ${symbol}_size, @object
    .balign 8
${symbol}_size:
    .quad ${symbol}_end - ${symbol}
    .size ${symbol}_size, 8
    .section .note.GNU-stack,\"\",@progbits
" @ONLY)
  set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS ${file})
  set(${out_var} ${source} PARENT_SCOPE)
endfunction()
