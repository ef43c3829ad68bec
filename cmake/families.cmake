# One object library per instruction-set family, each built with that family's flags and with DSP_FAMILY naming it.

set(SseFamilies Sse2 Sse3 Sse41)
set(AvxFamilies Avx Avx2)
set(AllFamilies ${SseFamilies} ${AvxFamilies})

set(Sse2Flags -msse2)
set(Sse3Flags -msse3)
set(Sse41Flags -msse4.1)
set(AvxFlags -mavx -mno-avx256-split-unaligned-load -mno-avx256-split-unaligned-store)
set(Avx2Flags ${AvxFlags} -mavx2 -mfma)

foreach(family ${AllFamilies})
  add_library(dsp_${family} OBJECT)
  target_link_libraries(dsp_${family} PRIVATE product_options)
  target_compile_definitions(dsp_${family} PRIVATE DSP_FAMILY=${family})
  target_compile_options(dsp_${family} PRIVATE ${${family}Flags})
endforeach()

# dsp_sources(<file>... [FOR <family>...]) compiles the files once for each family named. Without FOR they are
# compiled once, for the instruction set that every processor has.
function(dsp_sources)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" FOR)
  if(NOT arg_FOR)
    set(arg_FOR Sse2)
  endif()
  foreach(family ${arg_FOR})
    target_sources(dsp_${family} PRIVATE ${arg_UNPARSED_ARGUMENTS})
  endforeach()
endfunction()
