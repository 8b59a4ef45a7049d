@echo off
echo * * *
PGP -h
echo * * *
pause
