# Some kernels, those of many virtual machines among them, run 64-bit programs only. There Wine runs on qemu-i386:
# every result holds, but everything is many times slower and timings say nothing about the code.
kernel_runs_32_bit_code() { /lib/ld-linux.so.2 --version &>/dev/null; }
