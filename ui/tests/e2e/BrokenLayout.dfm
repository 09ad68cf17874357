object Form1: TForm1
  Caption = 'Okno bez ovl'#225'dac'#237'ch prvkov'
  OnCreate = FormCreate
end
