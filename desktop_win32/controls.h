#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Small helpers over the controls of a dialog, with the program's UTF-8 texts.
std::string qevWindowText(HWND window);
void qevSetWindowText(HWND window, const std::string& text);
// The text of the dialog item id of dialog ("" when there is none).
std::string qevItemText(HWND dialog, int id);
void qevSetItemText(HWND dialog, int id, const std::string& text);
// An edit takes as much text as memory allows (by default it keeps 32,767 characters).
void qevLiftTextLimit(HWND edit);
bool qevIsChecked(HWND button);
void qevSetChecked(HWND button, bool checked);
// A drop-down list: its items replaced, its selection (-1: none), its item count.
void qevFillDropDown(HWND comboBox, const std::vector<std::string>& items);
int qevDropDownSelection(HWND comboBox);
void qevSelectDropDown(HWND comboBox, int index);
int qevDropDownCount(HWND comboBox);
