# Compiler options: `project_options` for everything we write, `product_options` for what ships.

set(SANITIZERS "" CACHE STRING "The argument of -fsanitize, or empty for none")
if(SANITIZERS)
  add_compile_options(-fsanitize=${SANITIZERS} -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${SANITIZERS})
endif()

add_library(project_options INTERFACE)
target_include_directories(project_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(project_options INTERFACE -Wall -Wextra -Wshadow -Werror -ffp-contract=off)

# Vector widths and loop shapes are chosen by hand: the compiler neither widens a loop nor turns it into memcpy.
add_library(product_options INTERFACE)
target_link_libraries(product_options INTERFACE project_options)
target_compile_options(product_options INTERFACE
  -fno-exceptions -fno-rtti -fno-math-errno -fno-tree-vectorize -fno-tree-loop-distribute-patterns)
if(NOT WIN32)
  target_compile_options(product_options INTERFACE -fPIC -fvisibility=hidden)
endif()
