; A tiny DOS program standing in for the emulator: it writes its command tail to TAIL.TXT, copies
; FMSX.CFG to CFGCOPY.TXT, and copies the file named by the tail's last word to LASTCOPY.TXT.
org 100h
start:
  mov dx, tail_name           ; TAIL.TXT gets the tail as DOS passed it
  call create
  jc finish
  mov bx, ax
  mov ah, 40h
  xor ch, ch
  mov cl, [80h]
  mov dx, 81h
  int 21h
  mov ah, 3Eh
  int 21h

  mov dx, cfg_name            ; FMSX.CFG -> CFGCOPY.TXT
  mov di, cfg_copy_name
  call copy_file

  xor bh, bh                  ; the tail's last word, made a zero-ended name
  mov bl, [80h]
  mov byte [81h + bx], 0
  lea si, [81h + bx]
find_blank:
  cmp si, 81h
  je found
  cmp byte [si - 1], ' '
  je found
  dec si
  jmp find_blank
found:
  mov dx, si
  mov di, last_copy_name
  call copy_file
finish:
  mov ax, 4C00h
  int 21h

; dx: name to create; carry set on failure, else ax = handle
create:
  mov ah, 3Ch
  xor cx, cx
  int 21h
  ret

; dx: source name, di: target name
copy_file:
  mov ax, 3D00h
  int 21h
  jc .done
  mov [source], ax
  mov dx, di
  call create
  jc .close_source
  mov [target], ax
.next:
  mov ah, 3Fh
  mov bx, [source]
  mov cx, 512
  mov dx, buffer
  int 21h
  jc .close_both
  or ax, ax
  jz .close_both
  mov cx, ax
  mov ah, 40h
  mov bx, [target]
  mov dx, buffer
  int 21h
  jmp .next
.close_both:
  mov ah, 3Eh
  mov bx, [target]
  int 21h
.close_source:
  mov ah, 3Eh
  mov bx, [source]
  int 21h
.done:
  ret

tail_name db 'TAIL.TXT', 0
cfg_name db 'FMSX.CFG', 0
cfg_copy_name db 'CFGCOPY.TXT', 0
last_copy_name db 'LASTCOPY.TXT', 0
source dw 0
target dw 0
buffer:
